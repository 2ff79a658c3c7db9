#pragma once

#include <filesystem>
#include <string>

// Keys, identifiers and addresses the services need, read once at start-up
// from assets/settings.json. A settings.json in the data folder may override
// any of them, key by key, so a device can be pointed elsewhere without
// touching the shipped file.
//
// The shipped file must hold every key in its proper form: anything else is
// a broken build and Load throws, naming the file, the key and the rule. The
// override file is the user's: a damaged one (not a JSON object) is logged
// and ignored, a bad or unknown key in it is logged and skipped, and the file
// is never written.
class Settings {
 public:
  // Ad mediation: the SDK key (86 of letters, digits, "-", "_") and the
  // ad-unit ids (16 lower-case hex digits) per format and platform.
  std::string adSdkKey;
  std::string adUnitInterstitialAndroid;
  std::string adUnitRewardedAndroid;
  std::string adUnitBannerAndroid;
  std::string adUnitInterstitialIos;
  std::string adUnitRewardedIos;
  std::string adUnitBannerIos;

  // Attribution: developer key (22 letters and digits) and the name of the
  // scene object that gets its callbacks.
  std::string attributionDevKey;
  std::string attributionCallbackObject;

  // Store: the package id (also the app identifier) and the App Store id (digits).
  std::string appIdentifier;
  std::string iosStoreId;

  // Network time: a web site whose Date header is read, and a world-time
  // service answering JSON with a "datetime" field.
  std::string timeWebsite;
  std::string timeService;

  // Remote configuration as authored: a full address (http, https, file) or
  // a path relative to the assets folder.
  std::string remoteConfigAddress;
  // The same as an address a request can use (relative paths become file: URLs).
  std::string remoteConfigUrl;

  // The folder the shipped file was read from.
  std::filesystem::path assetsFolder;

  // Reads assetsFolder/settings.json, then dataFolder/settings.json when it
  // exists, and makes the result current. Throws std::runtime_error when the
  // shipped file is missing or breaks a rule.
  static const Settings& Load(const std::filesystem::path& assetsFolder, const std::filesystem::path& dataFolder);
  // The values in use; empty until Load (or SetCurrent) ran.
  static const Settings& Current();
  static bool IsLoaded();
  // Puts other values in use (tests, tools).
  static void SetCurrent(Settings settings);

  // A path or address as a URL: kept when it has a scheme, else taken
  // relative to the folder and written as a file: URL.
  static std::string ResolveAddress(const std::string& address, const std::filesystem::path& folder);
};
