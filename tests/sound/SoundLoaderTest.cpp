/*
 * Checks how a folder of WAV files is loaded into the sound manager's named sounds, and how a file
 * that cannot be loaded is reported while the others still play. The tests fill a temporary folder
 * with short tones, launch the fixture's engine so that a manager exists, and then load into it;
 * one test loads from inside the scene build instead. Results are read from the returned list of
 * problems, from the clips and from the calls the backend recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "src/audio/SoundLoader.h"
#include "tests/sound/SoundFixture.h"

namespace soundtest {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class SoundLoaderTest : public SoundFixture {
protected:
    // A sound folder with a short tone for every named sound.
    void WriteAllSounds() {
        for (const auto& named : Tessaro::NamedSounds()) {
            WriteFile(sounds.Path() / (std::string(named.name) + ".wav"), ToneWav(0.1));
        }
    }
    // Separate from the fixture's own folder, which holds the preference store.
    TempFolder sounds;
};

#ifdef RIMBLADE_SOUND_DIR
TEST_F(SoundLoaderTest, EveryNamedSoundLoadsFromTheGeneratedFolder) {
    Launch();
    EXPECT_THAT(Tessaro::LoadSounds(sound(), RIMBLADE_SOUND_DIR), IsEmpty());
    for (const auto& named : Tessaro::NamedSounds()) {
        SCOPED_TRACE(std::string(named.name));
        const auto& clip = (sound().*named.member).clip;
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), named.name);
        EXPECT_GT(clip->Length(), 0.0f);
    }
}
#endif

TEST_F(SoundLoaderTest, AMissingOrBrokenFileLeavesOnlyThatSoundSilent) {
    WriteAllSounds();
    std::filesystem::remove(sounds.Path() / "button.wav");
    // Six bytes: the RIFF tag is there, but the header breaks off inside the size field, so the
    // file exists and still cannot be decoded.
    WriteFile(sounds.Path() / "unlock.wav", {'R', 'I', 'F', 'F', 0, 0});
    Launch();
    sound().button.clip = nullptr;

    const auto problems = Tessaro::LoadSounds(sound(), sounds.Path());

    ASSERT_THAT(problems, SizeIs(2));
    EXPECT_THAT(problems[0], HasSubstr("button.wav"));
    EXPECT_THAT(problems[1], HasSubstr("unlock.wav"));
    EXPECT_EQ(sound().button.clip, nullptr);
    ASSERT_NE(sound().hitTarget.clip, nullptr);
    // A sound left without a clip can still be asked for; it adds no shot, so the single one below
    // is hitTarget.
    sound().PlaySound(sound().button, true, 1.0f);
    sound().PlaySound(sound().hitTarget, true, 1.0f);
    const auto shots = backend.CallsOf(CallKind::PlayOneShot);
    ASSERT_THAT(shots, SizeIs(1));
    EXPECT_EQ(shots[0].clip, "hitTarget");
}

TEST_F(SoundLoaderTest, AReloadedScenesCopyLoadsNothing) {
    WriteAllSounds();
    std::vector<std::vector<std::string>> results;
    onBuild = [&](SoundManager& manager) {
        results.push_back(Tessaro::LoadSounds(manager, sounds.Path()));
    };
    Launch();
    // The fixture cleared the calls for its own three clips, so this counts only what the loader
    // asked for.
    const std::size_t loaded = CallCount(CallKind::LoadClip);
    EXPECT_EQ(loaded, Tessaro::NamedSounds().size());

    LoadGameplay();
    EXPECT_EQ(CallCount(CallKind::LoadClip), loaded);
    // The build ran twice, but the second manager was a copy of a living one: its load returned no
    // problems because it tried nothing.
    ASSERT_THAT(results, SizeIs(2));
    EXPECT_THAT(results[1], IsEmpty());
}

TEST_F(SoundLoaderTest, WithoutAnAudioBackendTheSoundsStaySilent) {
    WriteAllSounds();
    Launch();
    engine->Services().Unregister<eng::IAudioBackend>();
    // The fixture's build gave this sound a clip; without clearing it the last check would prove
    // nothing.
    sound().hitCoin.clip = nullptr;
    // One problem for the missing backend, not one for each sound.
    EXPECT_THAT(Tessaro::LoadSounds(sound(), sounds.Path()), SizeIs(1));
    EXPECT_EQ(sound().hitCoin.clip, nullptr);
}

}  // namespace
}  // namespace soundtest
