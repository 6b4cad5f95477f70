#include "JsonScan.h"

#include <rapidjson/reader.h>

#include "Text.h"

namespace vtc {
namespace {

bool IsJsonBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The iterative reader calls back with the stream at the start of each token, so a value's
// start is the stream's position and a scalar's end is found by walking its text.
struct Handler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Handler> {
    const rapidjson::StringStream* stream = nullptr;
    std::string_view member;
    JsonScan* out = nullptr;
    int depth = 0;
    bool inMember = false;

    std::size_t ScalarEnd(std::size_t i) const {
        const char* t = stream->head_;
        if (t[i] == '"') {
            for (++i; t[i] != '"'; ++i)
                if (t[i] == '\\') ++i;
            return i + 1;
        }
        while (t[i] && !IsJsonBlank(t[i]) && t[i] != ',' && t[i] != '}' && t[i] != ']') ++i;
        return i;
    }
    void Begin(JsonType type) {
        if (depth == 0) out->root = type;
        if (depth == 1 && inMember) out->memberBegin = stream->Tell();
    }
    void Finish(JsonType type, std::size_t end, bool b = false) {
        out->memberType = type;
        out->memberEnd = end;
        out->memberBool = b;
        inMember = false;
    }
    bool Scalar(JsonType type, bool b = false) {
        Begin(type);
        if (depth == 1 && inMember) Finish(type, ScalarEnd(out->memberBegin), b);
        return true;
    }
    // Literals are the exception: the reader has already taken them.
    bool Literal(JsonType type, std::size_t length, bool b = false) {
        if (depth == 0) out->root = type;
        if (depth == 1 && inMember) {
            out->memberBegin = stream->Tell() - length;
            Finish(type, stream->Tell(), b);
        }
        return true;
    }
    bool Null() { return Literal(JsonType::Null, 4); }
    bool Bool(bool b) { return Literal(JsonType::Bool, b ? 4 : 5, b); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return Scalar(JsonType::Number); }
    bool String(const char*, rapidjson::SizeType, bool) { return Scalar(JsonType::String); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        if (depth != 1) return true;
        ++out->rootMembers;
        if (std::string_view(s, n) == member) {
            ++out->memberCount;
            inMember = true;
        }
        return true;
    }
    bool StartObject() {
        Begin(JsonType::Object);
        ++depth;
        return true;
    }
    bool StartArray() {
        Begin(JsonType::Array);
        ++depth;
        return true;
    }
    bool End(JsonType type) {
        --depth;
        if (depth == 0 && type == JsonType::Object) out->rootClose = stream->Tell();
        if (depth == 1 && inMember) Finish(type, stream->Tell() + 1);
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return End(JsonType::Object); }
    bool EndArray(rapidjson::SizeType) { return End(JsonType::Array); }
};

}  // namespace

JsonScan ScanJson(std::string_view text, std::string_view member) {
    JsonScan out;
    // RapidJSON's own UTF-8 check reads past the end of a text cut inside a multi-byte character,
    // so the text is checked first, and the reader then only sees whole characters.
    if (!ValidUtf8(text)) return out;
    // The reader wants a terminated buffer; a NUL inside the text is then an error, as it should be.
    std::string buffer(text);
    rapidjson::StringStream stream(buffer.c_str());
    Handler handler;
    handler.stream = &stream;
    handler.member = member;
    handler.out = &out;
    rapidjson::Reader reader;
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                                rapidjson::kParseNumbersAsStringsFlag;
    auto result = reader.Parse<kFlags>(stream, handler);
    if (result.IsError() || stream.Tell() != text.size()) {
        // Trailing blanks are fine; anything else after the value is not.
        bool onlyBlanks = !result.IsError();
        for (std::size_t i = stream.Tell(); onlyBlanks && i < text.size(); ++i)
            onlyBlanks = IsJsonBlank(text[i]);
        if (!onlyBlanks) return JsonScan{};
    }
    return out;
}

std::string SetRootMember(std::string_view text, const JsonScan& scan, std::string_view member,
                          std::string_view value) {
    std::string key = "\"" + std::string(member) + "\":";
    if (scan.root != JsonType::Object) return "{" + key + std::string(value) + "}";
    std::string out;
    if (scan.memberCount > 0) {
        out.append(text.substr(0, scan.memberBegin));
        out.append(value);
        out.append(text.substr(scan.memberEnd));
        return out;
    }
    out.append(text.substr(0, scan.rootClose));
    if (scan.rootMembers > 0) out.push_back(',');
    out.append(key);
    out.append(value);
    out.append(text.substr(scan.rootClose));
    return out;
}

}  // namespace vtc
