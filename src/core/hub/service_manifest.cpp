#include "core/hub/service_manifest.h"

namespace tessaly::core {

void Dependency::Reflect(Type<Dependency>& type) {
  type.Field("id", &Dependency::id)
      .Field("name", &Dependency::name)
      .Field("version", &Dependency::version)
      .Field("url", &Dependency::url);
}

void PackageInfo::Reflect(Type<PackageInfo>& type) {
  type.Field("version", &PackageInfo::version)
      .Field("date", &PackageInfo::date)
      .Field("velsdk", &PackageInfo::velsdk)
      .Field("url", &PackageInfo::url)
      .Field("dependencies", &PackageInfo::dependencies);
}

void BucketInfo::Reflect(Type<BucketInfo>& type) {
  type.Field("id", &BucketInfo::id).Field("version", &BucketInfo::version).Field("packages", &BucketInfo::packages);
}

void BaseService::Reflect(Type<BaseService>& type) {
  type.Field("id", &BaseService::id)
      .Field("name", &BaseService::name)
      .Field("installpath", &BaseService::installpath)
      .Field("isEssential", &BaseService::isEssential)
      .Field("bucketUrl", &BaseService::bucketUrl)
      .Field("documentation", &BaseService::documentation)
      .Field("isEnable", &BaseService::isEnable);
}

void Service::Reflect(Type<Service>& type) {
  type.Base<BaseService>()
      .Field("changelog", &Service::changelog)
      .Field("currentVersion", &Service::currentVersion)
      .Field("selectedVersionIndex", &Service::selectedVersionIndex)
      .Field("versions", &Service::versions)
      .Field("bucketInfo", &Service::bucketInfo);
}

}  // namespace tessaly::core
