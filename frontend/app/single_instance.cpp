#include "frontend/app/single_instance.h"

#include <pwd.h>
#include <unistd.h>

#include <QLocalSocket>

namespace {

constexpr int kConnectWaitMs = 1000;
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
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (AskRunningCopy()) return false;
    if (Listen()) return true;
  }
  // Neither answered nor could listen: run rather than refuse to start.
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
  // Nobody answered, so a socket file still there was left by a crash.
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
