// Making the files a hostile tree plants that only some systems have.
#pragma once

#include <string>

namespace migwizard::testkit {

// Makes a FIFO (a named pipe in the tree); false where the system has none
// (Windows), so that the test can say so and skip.
bool MakeFifo(const std::string& path);

// Makes a symbolic link at `link` to `target` (a file or a folder); false
// where the system cannot (Windows without the right to make links, Wine).
bool MakeLink(const std::string& target, const std::string& link);

}  // namespace migwizard::testkit
