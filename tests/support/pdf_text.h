// The text of a PDF file as pdftotext (poppler-utils) reads it, for the print
// tests, with the blanks dropped that the extraction may give or leave out.
#pragma once

#include <cstdio>
#include <string>

// The file's text, empty when pdftotext cannot read it.
inline std::string PdfText(const std::string& pdf) {
  const std::string command = "pdftotext -enc UTF-8 '" + pdf + "' - 2>/dev/null";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// The text without its blanks, full-width ones too.
inline std::string WithoutBlanks(std::string text) {
  for (const std::string blank : {"\u3000", " "}) {
    for (size_t at; (at = text.find(blank)) != std::string::npos;) text.erase(at, blank.size());
  }
  return text;
}
