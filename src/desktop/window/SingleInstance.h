#pragma once
// One program per user and program folder: two copies would grow two gardens that set the
// wallpaper in turn and overwrite each other's "default.qob". The first start listens on a local
// socket in $XDG_RUNTIME_DIR named after its program folder; a later start connects, hands over
// its argument (a canvas or tree file's path, made absolute) and ends, while the running program
// shows its window and opens the file. A socket left by a program that was killed never blocks a
// start: nobody answers there, so the new start takes the name over. A lock file beside the
// socket keeps two starts at the same moment from both taking it.
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject {
public:
    // The socket (and, with ".lock", the lock file) of the program folder `programFolder`.
    static std::string SocketPath(const std::string& programFolder);

    explicit SingleInstance(std::string socketPath);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Start {
        First,       // no program runs for this folder: this one listens now
        HandedOver,  // the running program took the argument: this start ends (exit code 0)
        Failed       // a program runs but did not take it, or the socket could not be made
    };
    // Hands `argument` to the running program, or becomes the one that runs.
    Start HandOverOrListen(const std::string& argument);

    // What the running program does with later starts.
    struct Handlers {
        // Each later start's argument (an empty one when it named no file), in order, from the
        // event loop, once `ready` allows it.
        std::function<void(const std::string& argument)> arrived;
        // Whether an argument may be handled now; false while the program is still starting or
        // a modal box or dialog is open, and the arguments wait.
        std::function<bool()> ready = [] { return true; };
        // At once, as each later start is answered (the window comes to the front).
        std::function<void()> answered = [] {};
    };
    // From now on every later start is answered at once, whatever the program shows, and its
    // argument goes to the handlers. Starts that came before are served now. Called as soon as
    // this start listens, before anything can show a box.
    void Serve(Handlers handlers);

private:
    enum class Answer { NobodyListens, Taken, NotTaken };
    Answer HandOver(const std::string& argument);
    void Accept();
    void ReadFrom(QLocalSocket* socket);
    // Hands the waiting arguments over while the handlers are ready; looks again shortly while
    // some still wait.
    void Deliver();

    std::string socketPath_;
    std::unique_ptr<QLocalServer> server_;
    Handlers handlers_;
    std::deque<std::string> waiting_;
    bool delivering_ = false;
};
