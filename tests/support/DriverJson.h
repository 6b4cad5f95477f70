#pragma once
// Reading the automation driver's one-line JSON answers in tests.
#include <rapidjson/document.h>

#include <string>

namespace vantorel::testing {

inline rapidjson::Document Parse(const std::string& line) {
    rapidjson::Document d;
    d.Parse(line.c_str());
    return d;
}

}  // namespace vantorel::testing
