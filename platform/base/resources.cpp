/*
 * Keeps a map from type and id to a byte pointer and size, without copying the bytes, built on
 * first use so registration may precede main.
 */
#include "platform/base/resources.h"

#include <map>
#include <utility>

namespace zelmor {

namespace {
std::map<std::pair<UINT, UINT>, ResourceData>& table() {
  static std::map<std::pair<UINT, UINT>, ResourceData> resources;
  return resources;
}
}  // namespace

void register_resource(UINT type, UINT id, const BYTE* bytes, size_t size) {
  table()[{type, id}] = ResourceData{bytes, size};
}

ResourceData find_resource(UINT type, UINT id) {
  auto found = table().find({type, id});
  return found == table().end() ? ResourceData{} : found->second;
}

}  // namespace zelmor
