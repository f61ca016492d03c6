// The records of the built-in manifest "velsdk-services". The hub reads `name` and `isEnable`; the rest describes
// where a service's package came from.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/reflect.h"

namespace tessaly::core {

struct Dependency {
  static void Reflect(Type<Dependency>& type);

  std::string id;
  std::string name;
  std::string version;
  std::string url;
};

struct PackageInfo {
  static void Reflect(Type<PackageInfo>& type);

  std::string version;
  std::string date;
  std::string velsdk;
  std::string url;
  std::vector<Dependency> dependencies;
};

struct BucketInfo {
  static void Reflect(Type<BucketInfo>& type);

  std::string id;
  std::string version;
  std::vector<PackageInfo> packages;
};

/// `name` is the name of the service's template.
struct BaseService {
  static void Reflect(Type<BaseService>& type);

  std::string id;
  std::string name;
  std::string installpath;
  bool isEssential = false;
  std::string bucketUrl;
  std::string documentation;
  bool isEnable = false;
};

struct Service : BaseService {
  static void Reflect(Type<Service>& type);

  std::string changelog;
  std::string currentVersion;
  int selectedVersionIndex = 0;
  std::vector<std::string> versions;
  BucketInfo bucketInfo;
};

}  // namespace tessaly::core
