#pragma once

#include <spawn.h>

namespace zentik {

// posix_spawn's file actions, destroyed with their owner. error() is the system's error number when they
// could not be set up (0 otherwise); they must not be used then.
class SpawnFileActions {
  public:
    SpawnFileActions() noexcept : error_(posix_spawn_file_actions_init(&actions_)) {}
    ~SpawnFileActions() {
        if (error_ == 0) {
            posix_spawn_file_actions_destroy(&actions_);
        }
    }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;

    int error() const noexcept { return error_; }
    posix_spawn_file_actions_t* get() noexcept { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
    int error_;
};

// posix_spawn's attributes, destroyed with their owner; error() as above.
class SpawnAttributes {
  public:
    SpawnAttributes() noexcept : error_(posix_spawnattr_init(&attributes_)) {}
    ~SpawnAttributes() {
        if (error_ == 0) {
            posix_spawnattr_destroy(&attributes_);
        }
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    int error() const noexcept { return error_; }
    posix_spawnattr_t* get() noexcept { return &attributes_; }

  private:
    posix_spawnattr_t attributes_;
    int error_;
};

} // namespace zentik
