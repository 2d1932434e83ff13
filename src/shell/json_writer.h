/*
 * Calls chain because each returns the writer, and the text grows in call order: BeginObject,
 * Field("a", 1), EndObject gives {"a":1}.
 */
#pragma once
// A small writer of JSON text for the state dumps.
#include <cstdint>
#include <string>
#include <string_view>

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& Value(std::string_view v);
    // Without this overload a string literal would convert to bool in preference to string_view
    // and be written as true.
    JsonWriter& Value(const char* v) { return Value(std::string_view(v)); }
    JsonWriter& Value(int64_t v);
    JsonWriter& Value(int32_t v) { return Value(static_cast<int64_t>(v)); }
    // Widening to 64 bits keeps values above INT32_MAX positive.
    JsonWriter& Value(uint32_t v) { return Value(static_cast<int64_t>(v)); }
    JsonWriter& Value(bool v);
    JsonWriter& Null();
    template <typename T>
    JsonWriter& Field(std::string_view key, const T& v) {
        Key(key);
        return Value(v);
    }
    const std::string& Text() const { return out_; }

private:
    void Separate();
    std::string out_;
    bool needComma_ = false;
};
