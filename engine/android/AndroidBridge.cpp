/*
 * Reads a bridge value as one definite kind: a reader checks what the variant holds and throws on
 * a mismatch, without converting between kinds.
 */
#include "engine/android/AndroidBridge.h"

namespace eng {

namespace {
[[noreturn]] void wrongKind(const char* wanted) { throw JavaError(std::string("expected a Java ") + wanted + " value"); }
}  // namespace

bool JavaValue::isNull() const {
    if (std::holds_alternative<std::monostate>(m_value)) return true;
    const Object* object = std::get_if<Object>(&m_value);
    return object && !*object;
}

bool JavaValue::asBool() const {
    if (const bool* v = std::get_if<bool>(&m_value)) return *v;
    wrongKind("boolean");
}

int JavaValue::asInt() const {
    if (const int* v = std::get_if<int>(&m_value)) return *v;
    wrongKind("int");
}

const std::string& JavaValue::asString() const {
    if (const std::string* v = std::get_if<std::string>(&m_value)) return *v;
    wrongKind("string");
}

// isObject() is true even for a null handle, which throws here, so check isNull() first where null
// is a possible answer.
JavaValue::Object JavaValue::asObject() const {
    if (const Object* v = std::get_if<Object>(&m_value); v && *v) return *v;
    wrongKind("object");
}

}  // namespace eng
