/*
 * Finds by name what components declare: a registry maps type names to declarations, and each
 * declaration is searched for its fields and operations. Lookups return null for an unknown name.
 */
#include "platform/runtime/ComponentLinks.h"

#include <cassert>

namespace engine {

std::string shortClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc; after a failure the pointer is null, which free
    // accepts.
    std::free(demangled);
    // engine::CheckControl becomes CheckControl.
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

const FieldLink* ComponentLinks::field(std::string_view name) const {
    for (const FieldLink& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationLink* ComponentLinks::operation(std::string_view name) const {
    for (const OperationLink& o : operations_)
        if (o.name == name) return &o;
    return nullptr;
}

void ComponentRegistry::add(const ComponentLinks& links) {
    // Only the pointer is kept, so links must outlive its use here. On a duplicate name emplace
    // keeps the first entry, even where assert is compiled out.
    [[maybe_unused]] const bool fresh = byType_.emplace(links.type(), &links).second;
    assert(fresh && "one declaration per component type");
}

const ComponentLinks* ComponentRegistry::find(std::string_view type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::types() const {
    std::vector<std::string> out;
    for (const auto& [type, links] : byType_) out.push_back(type);
    return out;
}

}  // namespace engine
