#include "frontend/app/single_instance.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace {

constexpr int kConnectWaitMs = 1000;
// How long a start waits for the copy that holds the lock to answer (it may
// be starting itself).
constexpr int kClaimAttempts = 30;
constexpr int kClaimRetryMs = 100;
constexpr char kRaiseWord[] = "raise\n";

std::string user_name() {
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
  return std::to_string(::getuid());
}

}  // namespace

std::string single_instance_name(const std::string& program_name) {
  return program_name + "-" + user_name();
}

SingleInstance::SingleInstance(const std::string& program_name)
    : name_(single_instance_name(program_name)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Claim() {
  lock_ = std::make_unique<QLockFile>(QDir::tempPath() + "/" + QString::fromStdString(name_) + ".lock");
  // Held for the whole run: only a lock whose process has ended is stale.
  lock_->setStaleLockTime(0);
  for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
    if (lock_->tryLock(0)) {
      Listen();
      return true;
    }
    if (AskRunningCopy()) return false;
    QThread::msleep(kClaimRetryMs);
  }
  // The lock is held but nobody answers: run rather than refuse to start.
  return true;
}

bool SingleInstance::AskRunningCopy() {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(name_));
  if (!socket.waitForConnected(kConnectWaitMs)) return false;
  socket.write(kRaiseWord);
  socket.waitForBytesWritten(kConnectWaitMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectWaitMs);
  return true;
}

bool SingleInstance::Listen() {
  const QString name = QString::fromStdString(name_);
  // This copy holds the lock, so a socket file still there was left by a crash.
  QLocalServer::removeServer(name);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name)) {
    server_.reset();
    return false;
  }
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { OnKnock(); });
  return true;
}

void SingleInstance::OnKnock() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (raise_) raise_();
  }
}
