#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/MathTypes.h"
#include "game/data/GameEnums.h"

// Reads the fields of one JSON object of a catalogue file into a record,
// remembering where it is (file, entry, field path) so that every complaint
// names the place. Fields are read by name; Finish() rejects the names that
// were never read, which catches misspelt fields.
class CatalogueReader {
 public:
  // `object` must outlive the reader.
  CatalogueReader(std::string file, std::string entry, const nlohmann::json& object,
                  std::string prefix = "");
  CatalogueReader(std::string, std::string, nlohmann::json&&, std::string = "") = delete;

  const std::string& file() const { return file_; }
  const std::string& entry() const { return entry_; }

  bool Has(const char* name) const;

  // A field that must be there.
  template <class T>
  void Read(const char* name, T& out) {
    Convert(Field(name, true), Path(name), out);
  }
  // A field that keeps `out` as it is when absent.
  template <class T>
  void ReadOptional(const char* name, T& out) {
    if (const nlohmann::json* v = Field(name, false)) Convert(v, Path(name), out);
  }
  // An array of objects; readOne(CatalogueReader&, T&, index) fills each element.
  template <class T, class F>
  void ReadList(const char* name, std::vector<T>& out, F&& readOne, bool required = true) {
    const nlohmann::json* v = Field(name, required);
    if (v == nullptr) return;
    if (!v->is_array()) Fail(name, "expected an array, found " + Describe(*v));
    out.clear();
    out.resize(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
      std::string at = Path(name) + "[" + std::to_string(i) + "]";
      CatalogueReader child(file_, entry_, ObjectAt((*v)[i], at), at + ".");
      readOne(child, out[i], i);
      child.Finish();
    }
  }
  // A top-level array whose elements are catalogue entries: each complaint
  // names the entry as name[i], followed by its labelField text when it has one.
  template <class T, class F>
  void ReadEntries(const char* name, std::vector<T>& out, const char* labelField, F&& readOne) {
    const nlohmann::json* v = Field(name, true);
    if (!v->is_array()) Fail(name, "expected an array, found " + Describe(*v));
    out.clear();
    out.resize(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
      const nlohmann::json& element = (*v)[i];
      std::string entry = Path(name) + "[" + std::to_string(i) + "]";
      if (labelField != nullptr && element.is_object() && element.contains(labelField) &&
          element[labelField].is_string()) {
        entry += " \"" + element[labelField].template get<std::string>() + "\"";
      }
      CatalogueReader child(file_, entry, element);
      readOne(child, out[i], i);
      child.Finish();
    }
  }
  // A nested object; readOne(CatalogueReader&) reads its fields.
  template <class F>
  void ReadObject(const char* name, F&& readOne, bool required = true) {
    const nlohmann::json* v = Field(name, required);
    if (v == nullptr) return;
    CatalogueReader child(file_, entry_, ObjectAt(*v, Path(name)), Path(name) + ".");
    readOne(child);
    child.Finish();
  }

  // Throws for every field of the object that no Read asked for.
  void Finish() const;

  // "file: entry: field: rule". `field` is taken relative to this object.
  [[noreturn]] void Fail(const std::string& field, const std::string& rule) const;
  [[noreturn]] static void FailAt(const std::string& file, const std::string& entry,
                                  const std::string& field, const std::string& rule);

  // The JSON type of a value in words ("a string", "a number"...).
  static std::string Describe(const nlohmann::json& value);

 private:
  const nlohmann::json* Field(const char* name, bool required);
  std::string Path(const char* name) const { return prefix_ + name; }
  const nlohmann::json& ObjectAt(const nlohmann::json& value, const std::string& path) const;
  [[noreturn]] void FailPath(const std::string& path, const std::string& rule) const {
    FailAt(file_, entry_, path, rule);
  }

  void Convert(const nlohmann::json* v, const std::string& path, int& out) const;
  void Convert(const nlohmann::json* v, const std::string& path, float& out) const;
  void Convert(const nlohmann::json* v, const std::string& path, bool& out) const;
  void Convert(const nlohmann::json* v, const std::string& path, std::string& out) const;
  void Convert(const nlohmann::json* v, const std::string& path, Vector3& out) const;
  void Convert(const nlohmann::json* v, const std::string& path, Color& out) const;
  template <class E>
    requires std::is_enum_v<E>
  void Convert(const nlohmann::json* v, const std::string& path, E& out) const {
    if (!v->is_string()) {
      FailPath(path, std::string("expected a ") + std::string(EnumTypeName<E>()) +
                         " name, found " + Describe(*v));
    }
    const std::string& text = v->get_ref<const std::string&>();
    if (auto parsed = EnumParse<E>(text)) {
      out = *parsed;
      return;
    }
    std::string names;
    for (const auto& item : EnumNames<E>::items) {
      if (!names.empty()) names += ", ";
      names += item.second;
    }
    FailPath(path, "unknown " + std::string(EnumTypeName<E>()) + " name \"" + text +
                       "\" (one of: " + names + ")");
  }
  template <class T>
  void Convert(const nlohmann::json* v, const std::string& path, std::vector<T>& out) const {
    if (!v->is_array()) FailPath(path, "expected an array, found " + Describe(*v));
    out.clear();
    out.resize(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
      Convert(&(*v)[i], path + "[" + std::to_string(i) + "]", out[i]);
    }
  }

  std::string file_;
  std::string entry_;
  std::string prefix_;
  const nlohmann::json* object_;
  std::set<std::string> read_;
};
