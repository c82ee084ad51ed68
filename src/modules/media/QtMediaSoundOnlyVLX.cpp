/*
 * Loads GStreamer's core library at run time and, once per process, takes out of its registry each
 * device-provider factory whose classes include Video but not Audio. Symbols are looked up by name
 * with dlsym. If the library or any of the six symbols is missing, or gst_init_check fails,
 * nothing is changed. HideVideoDevices runs Hide through a function-local static, so later calls
 * return at once.
 */
#include "modules/media/QtMediaSoundOnlyVLX.h"

#include <QtCore/QLoggingCategory>

#include <dlfcn.h>

Q_LOGGING_CATEGORY(lcSoundOnly, "cantrelo.platform.media")

namespace {

// GStreamer's C interface, as much of it as is used here: the library is the
// one Qt Multimedia's backend loads, opened by its soname.
struct GList
{
    void* data;
    GList* next;
    GList* prev;
};

using InitCheck = int (*)(int*, char***, void**);
using RegistryGet = void* (*)();
using ListProviders = GList* (*)(int minimumRank);
using HasClasses = int (*)(void* factory, const char* classes);
using RemoveFeature = void (*)(void* registry, void* feature);
using FeatureListFree = void (*)(GList* list);

template <typename Function> Function Symbol(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

void Hide()
{
    void* library = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr)
        return;
    const auto initCheck = Symbol<InitCheck>(library, "gst_init_check");
    const auto registryGet = Symbol<RegistryGet>(library, "gst_registry_get");
    const auto listProviders = Symbol<ListProviders>(library, "gst_device_provider_factory_list_get_device_providers");
    const auto hasClasses = Symbol<HasClasses>(library, "gst_device_provider_factory_has_classes");
    const auto removeFeature = Symbol<RemoveFeature>(library, "gst_registry_remove_feature");
    const auto listFree = Symbol<FeatureListFree>(library, "gst_plugin_feature_list_free");
    if (!initCheck || !registryGet || !listProviders || !hasClasses || !removeFeature || !listFree
        || !initCheck(nullptr, nullptr, nullptr))
        return;
    void* registry = registryGet();
    GList* providers = listProviders(0);
    for (GList* item = providers; item != nullptr; item = item->next) {
        // A provider that offers both classes stays, so devices that give sound are still found.
        if (hasClasses(item->data, "Video") && !hasClasses(item->data, "Audio")) {
            qCDebug(lcSoundOnly) << "leaving out a device provider of video";
            removeFeature(registry, item->data);
        }
    }
    listFree(providers);
}

} // namespace

namespace QtMediaSoundOnlyVLX {

void HideVideoDevices()
{
    // The comma expression runs Hide once, when the static is first initialised, and gives the
    // static its value.
    static const bool hidden = (Hide(), true);
    Q_UNUSED(hidden);
}

} // namespace QtMediaSoundOnlyVLX
