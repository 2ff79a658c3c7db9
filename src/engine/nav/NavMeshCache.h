#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshData.h"

// The meshes built so far, by what they were built from: a scene loaded
// again (the home arena after every match) and the start-up check of the
// maps share one build. Inputs that differ only by rounding count as the
// same (a scene's transforms give an authored turn back a few bits off).
class NavMeshCache {
 public:
  // The mesh of `input`, built on the first ask; null (and the reason in
  // *error) when it cannot be built. Failures are not kept.
  std::shared_ptr<NavMeshData> Get(const NavBuildInput& input, std::string* error = nullptr);
  // A mesh built elsewhere from `input`, for later asks.
  void Add(const NavBuildInput& input, std::shared_ptr<NavMeshData> mesh);
  int builds() const { return builds_; }

  static bool SameBuild(const NavBuildInput& a, const NavBuildInput& b);
  // More different inputs than this (a scene whose obstacles move between
  // loads) and the oldest goes.
  static constexpr size_t kCapacity = 8;

 private:
  struct Entry {
    NavBuildInput input;
    std::shared_ptr<NavMeshData> mesh;
  };
  std::vector<Entry> entries_;
  int builds_ = 0;
};
