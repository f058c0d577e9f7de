// Reading what was printed: a PDF's pages rendered by poppler's pdftoppm, and its page count by
// pdfinfo (poppler-utils). available() is false without them, and the test then skips.
#pragma once

#include <optional>
#include <string>

#include "support/png_reader.h"

namespace dvtest {

bool PdfToolsAvailable();
// Page `page` (from 1) at `dpi`, as pdftoppm draws it.
std::optional<Png> RenderPdfPage(const std::string& pdfPath, int dpi, int page = 1);
// pdfinfo's "Pages:" and "Page size:" lines ("612 x 792 pts"); 0 and "" when it cannot read it.
int PdfPageCount(const std::string& pdfPath);
std::string PdfPageSize(const std::string& pdfPath);

}  // namespace dvtest
