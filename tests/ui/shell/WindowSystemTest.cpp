// Which platforms Qt is left to try: those asked for that answer, in the
// order asked, each as it was given; none answering is one line naming
// every try.

#include "app/WindowSystem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Runs app::choosePlatforms against a fake probe, so no display server is needed. Each row fixes
// what is asked and which platforms answer; the parameterized test feeds the row to the probe and
// checks the list, the failure text and the first name probed. A separate test covers the case
// where every probe fails and checks the whole message.
struct ChoiceCase {
    const char* name;
    const char* asked;        // QT_QPA_PLATFORM or -platform
    bool wayland, x11;        // which of the two answer
    const char* platforms;    // left for Qt
    const char* probedFirst;  // the first platform tried, "" when none
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would print the
// struct's raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class PlatformChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PlatformChoiceTest, LeavesTheAnsweringOnesInTheOrderAsked)
{
    const ChoiceCase& c = GetParam();
    std::string probedFirst;
    const app::PlatformChoice choice = app::choosePlatforms(c.asked, [&](std::string_view platform) {
        // Later probes leave the first name in place, and it stays empty when nothing is probed,
        // as for "offscreen".
        if (probedFirst.empty()) probedFirst = platform;
        // Every name but "xcb" takes the wayland flag, so "wayland-egl" answers as Wayland does.
        const bool answers = platform == "xcb" ? c.x11 : c.wayland;
        return app::Reach{answers, std::string(platform) + " tried"};
    });
    EXPECT_EQ(choice.platforms, c.platforms);
    // One failed probe is no failure while a platform remains: "xcb;vnc" drops xcb, keeps vnc and
    // reports nothing.
    EXPECT_EQ(choice.failure, "");
    EXPECT_EQ(probedFirst, c.probedFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformChoiceTest,
    ::testing::Values(ChoiceCase{"BothAnswerWaylandFirst", "", true, true, "wayland;xcb", "wayland"},
                      ChoiceCase{"NoCompositor", "", false, true, "xcb", "wayland"},
                      ChoiceCase{"WaylandWithoutXWayland", "", true, false, "wayland", "wayland"},
                      ChoiceCase{"EmptyEntriesAskForTheDefault", ";", false, true, "xcb", "wayland"},
                      ChoiceCase{"UsersOrderKept", "xcb;wayland", true, true, "xcb;wayland", "xcb"},
                      ChoiceCase{"OptionsKept", "wayland-egl:foo=1;xcb:bar", true, true,
                                 "wayland-egl:foo=1;xcb:bar", "wayland-egl"},
                      ChoiceCase{"UnprobedLeftToQt", "offscreen", false, false, "offscreen", ""},
                      ChoiceCase{"UnprobedAfterAFailedOne", "xcb;vnc", false, false, "vnc", "xcb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformChoiceTest, NoneAnsweringSaysWhatWasTriedInOneLine)
{
    const app::PlatformChoice choice = app::choosePlatforms("", [](std::string_view platform) {
        return app::Reach{false,
                          platform == "xcb" ? "X11 (DISPLAY is not set)" : "Wayland (nothing answers)"};
    });
    EXPECT_EQ(choice.platforms, "");
    // The probe's texts appear verbatim, in the default order, Wayland before X11.
    EXPECT_EQ(choice.failure, "tonvale-player: no display to show the window on; tried Wayland (nothing "
                              "answers), X11 (DISPLAY is not set)");
}

}  // namespace
