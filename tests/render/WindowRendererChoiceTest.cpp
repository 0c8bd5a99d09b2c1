#include "platform/sdl/WindowRendererChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/TempFolder.h"

namespace eng {
namespace {

struct ChoiceCase {
    bool graphicsCard;
    const char* usersDriver;
    WindowRendererKind chosen;
};

class RendererForTheMachine : public ::testing::TestWithParam<ChoiceCase> {};

// Without a card the window draws in software; with one it keeps the card; a driver the user
// named wins over both, the software one included.
TEST_P(RendererForTheMachine, SoftwareWithoutACardAndTheUsersDriverAboveAll) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(WindowRendererChoice::For(c.graphicsCard, c.usersDriver), c.chosen)
        << "card " << c.graphicsCard << ", SDL_RENDER_DRIVER \"" << c.usersDriver << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Machines, RendererForTheMachine,
    ::testing::Values(ChoiceCase{false, "", WindowRendererKind::Software},
                      ChoiceCase{true, "", WindowRendererKind::Accelerated},
                      ChoiceCase{false, "opengl", WindowRendererKind::UsersDriver},
                      ChoiceCase{true, "software", WindowRendererKind::UsersDriver},
                      ChoiceCase{true, "opengles2", WindowRendererKind::UsersDriver}));

#if defined(__linux__) && !defined(__ANDROID__)
struct DeviceCase {
    const char* what;
    std::vector<const char*> entries;  // paths under the devices folder
    bool card;
};

// A devices folder of its own for each case, holding empty files of the case's names.
class GraphicsCardDevices : public ::testing::TestWithParam<DeviceCase> {
protected:
    testsupport::TempFolder folder_{"rimblade-devices"};
    const std::filesystem::path& devices = folder_.Path();
};

// A display-only DRM device is no card: GL renders in software there too.
TEST_P(GraphicsCardDevices, OnlyARenderNodeOrNvidiasDeviceCounts) {
    for (const char* entry : GetParam().entries) {
        const std::filesystem::path path = devices / entry;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path).put('\0');
    }
    EXPECT_EQ(WindowRendererChoice::GraphicsCardIn(devices), GetParam().card) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GraphicsCardDevices,
    ::testing::Values(DeviceCase{"no devices at all", {}, false},
                      DeviceCase{"a framebuffer and a display-only DRM device",
                                 {"fb0", "dri/card0", "dri/by-path/platform-simple-framebuffer"},
                                 false},
                      DeviceCase{"a card's render node", {"dri/card0", "dri/renderD128"}, true},
                      DeviceCase{"NVIDIA's devices without DRM", {"nvidiactl", "nvidia0"}, true},
                      DeviceCase{"a render node's name outside the DRM folder",
                                 {"renderD128", "dri/card1"},
                                 false}));

TEST(GraphicsCardDevicesFolder, AMissingDevicesFolderIsNoCard) {
    EXPECT_FALSE(WindowRendererChoice::GraphicsCardIn("/nonexistent/rimblade/dev"));
}
#endif

}  // namespace
}  // namespace eng
