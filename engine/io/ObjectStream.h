#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

/// .NET binary object streams ([MS-NRBF]) of the one shape saved games use: a root class whose
/// members are Int32 values or Boolean arrays. The reader accepts exactly what the writer produces.
namespace eng::nrbf {

/// One field of the root class. Names are UTF-8.
struct Member {
    std::string name;
    std::variant<std::int32_t, std::vector<bool>> value;
    bool operator==(const Member&) const = default;
};

/// The root object: its assembly ("library") name, its full class name and its fields in order.
struct ClassRecord {
    std::string libraryName;
    std::string className;
    std::vector<Member> members;
    bool operator==(const ClassRecord&) const = default;
};

/// Header, library, the class with its member values, one array record per Boolean array, end record.
std::vector<std::uint8_t> write(const ClassRecord& record);

struct ReadResult {
    std::optional<ClassRecord> record;
    std::string error;  ///< Short English reason, set whenever record is empty.
};

/// Strict reader: any field that differs from what write() would produce gives no record and an error.
/// Bounded by the input: no count from the stream is trusted before it is checked against the bytes left.
ReadResult read(std::span<const std::uint8_t> bytes);

}  // namespace eng::nrbf
