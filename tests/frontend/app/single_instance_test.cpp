// One copy per user: a second start of the program (a real second process)
// brings the running window forward, restoring it when minimised, and ends
// at once with no message and no settings written; a socket left by a crash
// does not stop the next start.
#include "frontend/app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include "frontend/app/main_frame.h"
#include "tests/frontend/app/app_fixture.h"

namespace {

// A name of this test's own, so that a copy of the program that someone runs
// on this machine is neither knocked at nor in the way.
std::string own_program_name() { return "korvane2-single-" + std::to_string(::getpid()); }

// The program under that name (the socket is named after the executable).
std::string program_copy(const std::string& folder, const std::string& name) {
  const std::string copy = folder + name;
  std::filesystem::copy_file(KORVANE2_PROGRAM, copy);
  return copy;
}

class SingleInstanceTest : public testing::Test {
 protected:
  SingleInstanceTest() { test_app(); }
  FixtureInstall install;
  FakePlatform fake;
};

TEST_F(SingleInstanceTest, ASecondStartRaisesTheFirstAndEndsQuietly) {
  const std::string name = own_program_name();
  AppPlatform platform = fake.Make(install.Folder());
  platform.single_instance = true;
  platform.program_name = name;
  CKVS2App first(platform);
  ASSERT_EQ(first.InitInstance({}), kStartUpRunning);
  first.Frame()->showMinimized();
  QApplication::processEvents();
  ASSERT_TRUE(first.Frame()->isMinimized());

  const std::string config = install.Folder() + "config/";
  std::filesystem::create_directories(config);
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
  env.insert("KORVANE2_HOME", QString::fromStdString(install.Folder()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("SDL_AUDIODRIVER", "dummy");
  second.setProcessEnvironment(env);
  second.start(QString::fromStdString(program_copy(install.Folder(), name)), {});
  ASSERT_TRUE(second.waitForStarted(10000));
  QElapsedTimer timer;
  timer.start();
  while (second.state() != QProcess::NotRunning && timer.elapsed() < 20000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    second.waitForFinished(20);
  }
  ASSERT_EQ(second.state(), QProcess::NotRunning) << "the second copy did not end";
  QApplication::processEvents();
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), kExitSecondCopy);
  EXPECT_FALSE(first.Frame()->isMinimized());
  EXPECT_TRUE(first.Frame()->isVisible());
  EXPECT_TRUE(std::filesystem::is_empty(config)) << "the second copy wrote settings";
  first.Shutdown();
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashDoesNotStopTheNextStart) {
  const std::string name = own_program_name() + "-stale";
  SingleInstance probe(name);
  const std::string path = QDir::tempPath().toStdString() + "/" + probe.SocketName();
  // A bound socket nobody listens on, left behind as a crashed copy leaves it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ::unlink(path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  ASSERT_TRUE(std::filesystem::exists(path));

  SingleInstance first(name);
  EXPECT_TRUE(first.Claim());
  int knocks = 0;
  first.SetRaiseHandler([&] { ++knocks; });
  SingleInstance second(name);
  EXPECT_FALSE(second.Claim());
  for (int i = 0; i < 50 && knocks == 0; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(knocks, 1);
}

TEST(SingleInstanceName, NamesTheProgramAndTheUser) {
  const std::string name = single_instance_name("korvane2");
  EXPECT_EQ(name.rfind("korvane2-", 0), 0u);
  EXPECT_GT(name.size(), std::string("korvane2-").size());
}

}  // namespace
