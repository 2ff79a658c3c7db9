/*
 * Numbers objects from 1 upwards and marks their life tokens dead on destruction.
 */
#include "engine/core/Object.h"

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<ObjectLife>()) {}

Object::~Object() { life_->alive = false; }
