#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/MathTypes.h"
#include "game/data/FieldRule.h"
#include "game/data/GameEnums.h"

class CatalogueReader;

// A record that lists its fields in a VisitFields.
template <class T>
concept CatalogueRecord = requires(T& record, CatalogueReader& reader) {
  T::VisitFields(record, reader);
};

// Reads the fields of one JSON object of a catalogue file into a record,
// remembering where it is (file, entry, field path) so that every complaint
// names the place. Fields are read by name; Finish() rejects the names that
// were never read, which catches misspelt fields.
//
// A record's VisitFields drives the reading: the reader is its visitor, and
// nested records and lists of records are read the same way, each from its
// own object.
class CatalogueReader {
 public:
  // `object` must outlive the reader.
  CatalogueReader(std::string file, std::string entry, const nlohmann::json& object, std::string prefix = "");
  CatalogueReader(std::string, std::string, nlohmann::json&&, std::string = "") = delete;

  // Every field the record describes, each checked by its rule.
  template <CatalogueRecord Record>
  void ReadFields(Record& record) {
    Record::VisitFields(record, *this);
  }

  // The visitor of VisitFields: a field that must be there...
  template <class T>
  void operator()(const char* name, T& out, const FieldRule& rule = {}) {
    Convert(Field(name, true), Path(name), out);
    Check(name, out, rule);
  }
  // ...one that keeps its value when absent (the rule still holds for it)...
  template <class T>
  void Optional(const char* name, T& out, const FieldRule& rule = {}) {
    if (const nlohmann::json* v = Field(name, false)) Convert(v, Path(name), out);
    Check(name, out, rule);
  }
  // ...and a nested object whose fields `fields(CatalogueReader&)` reads.
  template <class F>
  void Object(const char* name, F&& fields, bool required = true) {
    const nlohmann::json* v = Field(name, required);
    if (v == nullptr) return;
    CatalogueReader child(file_, entry_, ObjectAt(*v, Path(name)), Path(name) + ".");
    fields(child);
    child.Finish();
  }

  // A top-level array whose elements are catalogue entries: each complaint
  // names the entry as name[i], followed by its labelField text when it has one.
  // readOne(CatalogueReader&, T&, index) fills each element.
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
      child.position_ = i;
      readOne(child, out[i], i);
      child.Finish();
    }
  }

  // Throws for every field of the object that was not read.
  void Finish() const;

  // "file: entry: field: rule". `field` is taken relative to this object.
  [[noreturn]] void Fail(const std::string& field, const std::string& rule) const;
  [[noreturn]] static void FailAt(const std::string& file, const std::string& entry, const std::string& field,
                                  const std::string& rule);

  // The JSON type of a value in words ("a string", "a number"...).
  static std::string Describe(const nlohmann::json& value);
  // A real number as the complaints show it: "0.5", "1e+20".
  static std::string Real(float value);

 private:
  const nlohmann::json* Field(const char* name, bool required);
  std::string Path(const char* name) const { return prefix_ + name; }
  const nlohmann::json& ObjectAt(const nlohmann::json& value, const std::string& path) const;
  [[noreturn]] void FailPath(const std::string& path, const std::string& rule) const {
    FailAt(file_, entry_, path, rule);
  }

  void Check(const char* name, const int& value, const FieldRule& rule) const;
  void Check(const char* name, const float& value, const FieldRule& rule) const;
  void Check(const char* name, const std::string& value, const FieldRule& rule) const;
  void Check(const char* name, const std::vector<int>& values, const FieldRule& rule) const;
  void Check(const char* name, const Vector3& value, const FieldRule& rule) const;
  void Check(const char* name, const std::vector<float>& values, const FieldRule& rule) const;
  // Other kinds of field take no rule.
  template <class T>
  void Check(const char* name, const T&, const FieldRule& rule) const {
    if (rule.kind != FieldRule::Kind::None) RuleDoesNotApply(name);
  }
  [[noreturn]] void RuleDoesNotApply(const char* name) const;
  // Every number needs a range: a record that lists one without is a mistake
  // in the code, not in the file.
  [[noreturn]] void RangeMissing(const char* name) const;
  // A real number `value` read as `field` (a path) against a real rule.
  void CheckReal(const std::string& field, float value, const FieldRule& rule) const;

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
      FailPath(path, std::string("expected a ") + std::string(EnumTypeName<E>()) + " name, found " + Describe(*v));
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
    FailPath(path, "unknown " + std::string(EnumTypeName<E>()) + " name \"" + text + "\" (one of: " + names + ")");
  }
  // A nested record, from an object of its own.
  template <CatalogueRecord Record>
  void Convert(const nlohmann::json* v, const std::string& path, Record& out) const {
    CatalogueReader child(file_, entry_, ObjectAt(*v, path), path + ".");
    child.ReadFields(out);
    child.Finish();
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
  size_t position_ = 0;  // of the entry in its list, for FieldRule::Position
  std::set<std::string> read_;
};
