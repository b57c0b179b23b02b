// The encoder of the problem-text code that frontend/data/problem_text_code.h
// describes and the program decodes: the certification problem builder codes
// every explanation with it and checks that it decodes back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// CP932 text to its code; nullopt when the text holds a byte or character
// that has no code.
std::optional<std::string> EncodeProblemText(std::string_view cp932);
