#pragma once
// The signals that end a program without asking it (SIGTERM at a logout or shutdown, SIGHUP when
// its terminal goes, SIGINT from Ctrl+C) handed to the event loop: the handler only writes the
// signal's number into a pipe, and the loop calls `ended` with the first one, where the program
// saves and quits. A signal the program was started with ignored (nohup) stays ignored. The
// previous handlers are back once the object is gone. One at a time per process.
#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

class SessionSignals : public QObject {
public:
    explicit SessionSignals(std::function<void(int signal)> ended);
    ~SessionSignals() override;
    SessionSignals(const SessionSignals&) = delete;
    SessionSignals& operator=(const SessionSignals&) = delete;

private:
    void Drain();

    std::function<void(int signal)> ended_;
    bool handedOver_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
};
