#include "desktop/window/SingleInstance.h"

#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// How long a start waits for the lock of a start at the same moment, for the running program's
// socket, and for the running program's answer (it may be busy saving a large garden).
constexpr int kLockWaitMs = 10000;
constexpr int kConnectMs = 3000;
constexpr int kAnswerMs = 30000;
// How often waiting arguments look whether the program can take them.
constexpr int kReadyPollMs = 100;

// The program folder's absolute path without a trailing separator, so that one folder always
// gives one name whichever way it was spelled.
std::string FolderKey(const std::string& programFolder)
{
    std::error_code error;
    std::string key = std::filesystem::weakly_canonical(programFolder, error).string();
    if (error) {
        key = programFolder;
    }
    while (key.size() > 1 && key.back() == '/') {
        key.pop_back();
    }
    return key;
}

}  // namespace

std::string SingleInstance::SocketPath(const std::string& programFolder)
{
    const QByteArray key = QByteArray::fromStdString(FolderKey(programFolder));
    const std::string hash =
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16).toStdString();
    std::error_code error;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime == '/' && std::filesystem::is_directory(runtime, error)) {
        std::string path = std::string(runtime) + "/sylvoseer-" + hash + ".socket";
        if (path.size() < sizeof(sockaddr_un::sun_path)) {
            return path;
        }
    }
    // Without a runtime folder (or one too deep for a socket's name) the shared temporary folder
    // holds it, under the user's number.
    return QDir::tempPath().toStdString() + "/sylvoseer-" + std::to_string(getuid()) + "-" + hash +
           ".socket";
}

SingleInstance::SingleInstance(std::string socketPath) : socketPath_(std::move(socketPath))
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::HandOverOrListen(const std::string& argument)
{
    QLockFile lock(QString::fromStdString(socketPath_ + ".lock"));
    if (!lock.tryLock(kLockWaitMs)) {
        return Start::Failed;
    }
    switch (HandOver(argument)) {
        case Answer::Taken:
            return Start::HandedOver;
        case Answer::NotTaken:
            return Start::Failed;
        case Answer::NobodyListens:
            break;
    }
    // Nobody answers on the name: it is free, or left by a program that was killed.
    const QString name = QString::fromStdString(socketPath_);
    QLocalServer::removeServer(name);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        // The program still runs, though a later start cannot find it.
        std::fprintf(stderr, "sylvoseer: %s: %s\n", socketPath_.c_str(),
                     server_->errorString().toLocal8Bit().constData());
        server_.reset();
    }
    return Start::First;
}

SingleInstance::Answer SingleInstance::HandOver(const std::string& argument)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath_));
    if (!socket.waitForConnected(kConnectMs)) {
        return Answer::NobodyListens;
    }
    socket.write(QByteArray::fromStdString(argument) + '\n');
    if (!socket.waitForBytesWritten(kConnectMs)) {
        return Answer::NotTaken;
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kAnswerMs)) {
            return Answer::NotTaken;
        }
    }
    return Answer::Taken;
}

void SingleInstance::Serve(Handlers handlers)
{
    handlers_ = std::move(handlers);
    if (server_ == nullptr) {
        return;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, [this] { Accept(); });
    Accept();
}

void SingleInstance::Accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        ReadFrom(socket);
    }
}

void SingleInstance::ReadFrom(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        return;
    }
    QByteArray line = socket->readLine();
    line.chop(1);
    socket->write("ok\n");
    socket->flush();
    socket->disconnectFromServer();
    // The start that sent it ends at once; opening the file may ask questions.
    handlers_.answered();
    waiting_.push_back(line.toStdString());
    QTimer::singleShot(0, this, [this] { Deliver(); });
}

void SingleInstance::Deliver()
{
    // An argument's questions run their own event loop, in which this is called again.
    if (delivering_) {
        return;
    }
    delivering_ = true;
    while (!waiting_.empty() && handlers_.ready()) {
        const std::string argument = waiting_.front();
        waiting_.pop_front();
        handlers_.arrived(argument);
    }
    delivering_ = false;
    if (!waiting_.empty()) {
        QTimer::singleShot(kReadyPollMs, this, [this] { Deliver(); });
    }
}
