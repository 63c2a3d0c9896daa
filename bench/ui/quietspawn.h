#pragma once
// Starting a program as a script would, with its standard streams on the
// null device, so that the benchmark's output stays its own.
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

extern char** environ;

// The started process, or -1 when it did not start.
inline pid_t SpawnQuiet(const char* path, char* const argv[]) {
  posix_spawn_file_actions_t streams;
  posix_spawn_file_actions_init(&streams);
  posix_spawn_file_actions_addopen(&streams, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&streams, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&streams, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path, &streams, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&streams);
  return spawned == 0 ? pid : -1;
}
