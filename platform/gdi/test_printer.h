// What the "Test Printer" was told, for tests: "STARTDOC <title>", "page" for every page ended,
// "ENDDOC" once its files are written (or "ENDDOC refused"), "cancelled" for a dropped job.
#pragma once

#include <string>
#include <vector>

namespace gdi {

std::vector<std::string> TestPrinterLog();
void ClearTestPrinterLog();

}  // namespace gdi
