// One running copy per user: the first start holds a lock file and listens
// on a local socket, both named after the executable's base name and the
// user; a later start finds the lock taken, connects to the socket, asks the
// first to come forward and ends. A lock whose process has gone and a socket
// that answers no one, both left by a copy that crashed, are replaced.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <functional>
#include <memory>
#include <string>

class SingleInstance {
 public:
  // `name`: the program's base name; the user's name is added to it.
  explicit SingleInstance(const std::string& program_name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this is the first copy (it now listens); false when another
  // copy answered and was asked to come forward.
  bool Claim();
  // What the first copy does when a later start knocks.
  void SetRaiseHandler(std::function<void()> handler) { raise_ = std::move(handler); }
  const std::string& SocketName() const { return name_; }

 private:
  bool AskRunningCopy();
  bool Listen();
  void OnKnock();

  std::string name_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> raise_;
};

// "<base name>-<user>", the socket name for this user.
std::string single_instance_name(const std::string& program_name);
