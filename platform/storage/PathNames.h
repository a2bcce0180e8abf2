#pragma once

// Path strings, worked on as text: no file system access except reading the current directory.

#include <SupportDefs.h>

#include <string>

namespace storage {

// An absolute, normalised path: relative paths start at the current directory; ".", empty components and
// trailing slashes go, ".." takes away the component before it (never above "/").
std::string Normalize(const std::string& path);

// "/a/b" -> "/a" and "b"; "/a" -> "/" and "a"; "/" -> "/" and "". The path must be normalised.
void Split(const std::string& path, std::string* directory, std::string* leaf);

// directory + "/" + leaf, without doubling the slash of "/".
std::string Join(const std::string& directory, const std::string& leaf);

// The status for an errno of a failed file system call.
status_t StatusFromErrno(int error);

}  // namespace storage
