#pragma once

// Something whose opacity a fade can drive (a UI group, an image, a label, a
// material). Components implement it next to their Component base.
class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
  // A fade on an object drives its highest-ranked target (a group over a single graphic).
  virtual int AlphaRank() const { return 0; }
};
