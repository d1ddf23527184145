#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class JavaObject;

/// A value crossing the bridge: nothing (void or null), a boolean, an int, a string or an object
/// handle. The as*() readers throw JavaError when the value is of another kind.
class JavaValue {
public:
    using Object = std::shared_ptr<JavaObject>;

    JavaValue() = default;
    JavaValue(bool v) : m_value(v) {}
    JavaValue(int v) : m_value(v) {}
    JavaValue(const char* v) : m_value(std::string(v)) {}
    JavaValue(std::string v) : m_value(std::move(v)) {}
    JavaValue(Object v) : m_value(std::move(v)) {}

    bool isNull() const;
    bool isString() const { return std::holds_alternative<std::string>(m_value); }
    bool isObject() const { return std::holds_alternative<Object>(m_value); }
    bool asBool() const;
    int asInt() const;
    const std::string& asString() const;
    /// A live object handle; a null object or another kind throws.
    Object asObject() const;

private:
    std::variant<std::monostate, bool, int, std::string, Object> m_value;
};

using JavaArgs = std::vector<JavaValue>;

/// What a failed call raises: a missing class, method or field, a wrong argument or a thrown Java
/// exception. The message names what failed.
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A handle to a Java object: instance methods and fields, looked up by name.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    virtual JavaValue call(std::string_view method, const JavaArgs& args = {}) = 0;
    virtual JavaValue field(std::string_view name) = 0;
};

/// A handle to a Java class: static fields and methods, and construction.
class JavaClass {
public:
    virtual ~JavaClass() = default;
    virtual JavaValue staticField(std::string_view name) = 0;
    virtual JavaValue callStatic(std::string_view method, const JavaArgs& args = {}) = 0;
    virtual std::shared_ptr<JavaObject> newInstance(const JavaArgs& args = {}) = 0;
};

/// The way into the Android runtime that hosts the game. Calls run on the game's main thread.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    /// The activity that hosts the game.
    virtual std::shared_ptr<JavaObject> hostActivity() = 0;
    /// A class by its dotted name ("android.content.Intent"); throws JavaError when there is none.
    virtual std::shared_ptr<JavaClass> findClass(std::string_view dottedName) = 0;
};

}  // namespace eng
