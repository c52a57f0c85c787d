/*
 * Points XDG_DATA_HOME at a temporary directory, asks the engine for its user data folder and
 * checks that the folder exists at the expected place below it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "../support/TempDir.h"
#include "engine/prefs/UserDataFolder.h"

namespace {

TEST(UserDataFolder, IsCreatedUnderTheUsersDataHome) {
    const TempDir temp;
    const std::filesystem::path& home = temp.Path();
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> previous = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    const std::filesystem::path folder = engine::UserDataFolder::Get();

    // Restored before the expectations; a variable that was unset is removed again, not left
    // empty.
    if (previous) {
        setenv("XDG_DATA_HOME", previous->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(std::filesystem::weakly_canonical(folder),
              std::filesystem::weakly_canonical(home / "Pyrehunt" / "Pyrehunt"));
}

}  // namespace
