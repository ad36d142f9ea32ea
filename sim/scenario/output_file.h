// The files the tools write (a trace, a screenshot, the last picture, a
// recording) follow one rule: a missing folder of the file is made first,
// as `mkdir -p` would, so that any of them may name a new folder.
#pragma once

#include <string>

namespace sim {

// Makes the folders of `path` that do not exist yet; empty on success,
// "cannot make FOLDER: why" otherwise.
std::string makeFolderFor(const std::string& path);

}  // namespace sim
