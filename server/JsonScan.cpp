#include "JsonScan.h"

#include <rapidjson/reader.h>

namespace vtc {
namespace {

bool IsJsonBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

struct Handler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Handler> {
    const rapidjson::StringStream* stream = nullptr;
    std::string_view member;
    JsonScan* out = nullptr;
    int depth = 0;
    bool inMember = false;
    std::size_t memberStart = 0;

    void Begin(JsonType type) {
        if (depth == 0) out->root = type;
    }
    // A value just ended at the stream's position; `depthAfter` is the depth it lived at.
    bool ValueEnd(JsonType type, int depthAfter, bool b = false) {
        if (depthAfter == 1 && inMember) {
            out->memberType = type;
            out->memberBegin = memberStart;
            out->memberEnd = stream->Tell();
            out->memberBool = b;
            inMember = false;
        }
        return true;
    }
    bool Scalar(JsonType type, bool b = false) {
        Begin(type);
        return ValueEnd(type, depth, b);
    }
    bool Null() { return Scalar(JsonType::Null); }
    bool Bool(bool b) { return Scalar(JsonType::Bool, b); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return Scalar(JsonType::Number); }
    bool String(const char*, rapidjson::SizeType, bool) { return Scalar(JsonType::String); }
    bool StartObject() {
        Begin(JsonType::Object);
        ++depth;
        return true;
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        if (depth != 1) return true;
        ++out->rootMembers;
        if (std::string_view(s, n) == member) {
            ++out->memberCount;
            inMember = true;
            // The value starts after the colon that follows the key.
            std::size_t i = stream->Tell();
            while (IsJsonBlank(stream->head_[i]) || stream->head_[i] == ':') ++i;
            memberStart = i;
        }
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        --depth;
        if (depth == 0) out->rootClose = stream->Tell() - 1;
        return ValueEnd(JsonType::Object, depth);
    }
    bool StartArray() {
        Begin(JsonType::Array);
        ++depth;
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        --depth;
        return ValueEnd(JsonType::Array, depth);
    }
};

}  // namespace

JsonScan ScanJson(std::string_view text, std::string_view member) {
    JsonScan out;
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
