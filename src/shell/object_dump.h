#pragma once
// The objects of the state dump: what every object has (class, kind, box,
// active), and the fields that tell the objects of one class apart.
#include "shell/json_writer.h"
#include "world/object.h"

#include <string>
#include <typeinfo>

// The class name as the code writes it ("tMonster", "tWander").
std::string ClassName(const std::type_info& type);

void DumpObject(JsonWriter& j, const tobj& o);
