// The movable objects of a frame drawn back to front: the caller hands a table of object types, each
// with its count, depth, draw and optional prepare operations; every object is prepared, the visible
// ones (depth 0 or more) are collected and drawn farthest first. Equal depths keep the order in which
// they were collected (type by type, index by index), so a frame draws the same every time.
#pragma once

#include <cstdint>

constexpr int kMaxObjectTypes = 16;
constexpr int kMaxObjects = 256;

struct ObjectType {
    int32_t (*count)();            // null ends the table
    float (*depth)(int32_t index); // below 0: not visible; null: the type draws nothing
    void (*draw)(int32_t index);
    void (*prepare)(int32_t index); // may be null
};

void ObjectDisplay(const ObjectType* table);
