// A generated Delphi project for the host's tests and benchmark: a project
// file naming N units, each a small form unit with its form beside it (every
// fourth form binary), holding BDE datasets.
#pragma once

#include <filesystem>

namespace migwizard::testkit {

// Writes the project into `folder` and returns the project file's path.
std::filesystem::path WriteGeneratedProject(const std::filesystem::path& folder, int units);

}  // namespace migwizard::testkit
