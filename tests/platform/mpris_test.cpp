// The desktop's media controls reach the player over a private session bus, as a desktop's would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/MprisBridge.h"
#include "support/ChildProcess.h"

// POSIX leaves this declaration to the program; posix_spawn below needs it to hand the test's
// environment on to gdbus.
extern char** environ;

namespace vantorel {
namespace {

namespace fs = std::filesystem;

// Gives each test its own bus daemon, a player with one loaded track and a bridge that already
// owns its bus name, so no media player on the developer's desktop is touched.
class MprisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/dbus-daemon") || !fs::exists("/usr/bin/gdbus"))
            GTEST_SKIP() << "needs dbus-daemon and gdbus (scripts/install-deps.sh --test)";
        // The daemon stays in the foreground as the spawned process and prints its address as a
        // line on standard output, which is read next; without that address neither the bridge nor
        // gdbus could find this bus.
        bus_ = std::make_unique<testing::ChildProcess>(std::vector<std::string>{
            "/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"});
        ASSERT_TRUE(bus_->Started());
        address = bus_->ReadLine();
        ASSERT_FALSE(address.empty());
        std::string error;
        clock = player.Load("clock_ticking.ogg", &error);
        ASSERT_GE(clock, 0) << error;
        player.SetTitle(clock, "Clock Ticking Sound");
        bridge = std::make_unique<vt::MprisBridge>(player, address);
        ASSERT_TRUE(bridge->Ok());
        // Owning the name depends on an exchange with the daemon that advances as the bridge is
        // pumped, so the loop pumps until it is done or ten seconds are over.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!bridge->NameOwned() && std::chrono::steady_clock::now() < end) bridge->Pump();
        ASSERT_TRUE(bridge->NameOwned());
    }

    // Runs gdbus against the player while the app's frames go on; what it printed.
    std::string Gdbus(std::vector<std::string> args) {
        std::vector<std::string> all = {"/usr/bin/gdbus", "call",
                                        "--address",      address,
                                        "--dest",         vt::MprisBridge::kBusName,
                                        "--object-path",  vt::MprisBridge::kObjectPath};
        all.insert(all.end(), args.begin(), args.end());
        int out[2];
        if (pipe(out) != 0) return "no pipe";
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // In the child the pipe's write end becomes standard output, and the read end is closed
        // there because only the test reads.
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::vector<char*> argv;
        // These pointers lead into the strings of the vector above, which must not change until
        // the spawn is done. The null pointer added after them ends the list.
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        // Reads must return at once. gdbus waits for a reply that the bridge gives from Pump, so a
        // blocking read here would leave both sides waiting for each other.
        fcntl(out[0], F_SETFL, O_NONBLOCK);
        std::string printed;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int status = 0;
        // Every turn pumps the bridge, takes what has been printed so far and asks whether gdbus
        // has ended; WNOHANG makes that question return immediately. The loop gives up after
        // twenty seconds.
        while (std::chrono::steady_clock::now() < end) {
            bridge->Pump();  // one frame
            char buf[512];
            for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
                printed.append(buf, static_cast<std::size_t>(n));
            if (waitpid(pid, &status, WNOHANG) == pid) break;
        }
        // What it wrote just before it ended.
        char buf[512];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
            printed.append(buf, static_cast<std::size_t>(n));
        close(out[0]);
        return printed;
    }
    std::string Call(const std::string& method) {
        return Gdbus({"--method", "org.mpris.MediaPlayer2.Player." + method});
    }
    // Goes through the standard D-Bus Properties interface. gdbus prints strings in single quotes,
    // which is why the tests search for 'Playing' with its quotes.
    std::string Property(const std::string& name) {
        return Gdbus(
            {"--method", "org.freedesktop.DBus.Properties.Get", "org.mpris.MediaPlayer2.Player", name});
    }

    // Members are destroyed in reverse order, so the bridge goes before the player it was built
    // on, and the bus daemon goes last. Keep that order when adding members.
    std::unique_ptr<testing::ChildProcess> bus_;
    std::string address;
    vt::RecordingTrackPlayer player{fs::path(VT_ASSET_DIR) / "music"};
    // Index of the loaded track; a negative value means there is none.
    int clock = -1;
    std::unique_ptr<vt::MprisBridge> bridge;
};

TEST_F(MprisTest, PlayAndPauseFromTheDesktopReachThePlayer) {
    EXPECT_NE(Property("PlaybackStatus").find("'Stopped'"), std::string::npos);
    player.Play(clock);
    EXPECT_NE(Property("PlaybackStatus").find("'Playing'"), std::string::npos);
    EXPECT_NE(Property("Metadata").find("'Clock Ticking Sound'"), std::string::npos);

    Call("Pause");
    EXPECT_FALSE(player.Current().playing);
    EXPECT_NE(Property("PlaybackStatus").find("'Paused'"), std::string::npos);
    // The track is paused at this point, so the toggle has to resume it.
    Call("PlayPause");
    EXPECT_TRUE(player.Current().playing);

    // With a screen driving the player, the requests go to it.
    std::vector<bool> asked;
    player.onMediaRequest = [&](bool play) { asked.push_back(play); };
    Call("PlayPause");
    Call("Play");
    // The track was playing, so PlayPause is turned into a request to pause (false), and Play into
    // a request to play (true).
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace vantorel
