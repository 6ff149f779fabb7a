// Generated form texts for the benchmarks: a form of plain controls with
// BDE datasets among them, in Delphi's text layout, of about a chosen size.
#pragma once

#include <cstddef>
#include <string>

namespace migwizard::bench {

// A form of about `size` bytes holding one dataset (a TQuery with a SQL list,
// parameters and two fields, or a TTable) for every `controlsPerObject` plain
// controls (panels, labels, edits, a grid with columns).
std::string GenerateFormText(std::size_t size, int controlsPerObject);

}  // namespace migwizard::bench
