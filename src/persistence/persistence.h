#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "persistence/persistence_reader.h"
#include "persistence/persistence_worker.h"
#include "persistence/type_registry.h"

namespace PersistenceSystem::Core {

class PersistentDataAssetFactory;
class PersistentTemplateFactory;

/// The entry point of the persistence system, and the scene component that lists the
/// data-asset factories.
///
/// `SerializeToString` and `DeserializeFromString` need no component. Each call makes its
/// own writer or reader (with its own provider) and shares nothing with other calls, so
/// saves and loads may run at the same time on different threads; only the object being
/// saved must not change while its save runs.
class Persistence : public Engine::Behaviour {
  public:
    using Callback = std::function<void(const std::string& text)>;

    /// The saved text of `obj` (a view of the caller's object). Failures of the serializer
    /// reach the caller unchanged.
    static std::string SerializeToString(const Value& obj);
    template <class T>
    static std::string SerializeToString(const T& obj) {
        return SerializeToString(Value::View(TypeRegistry::Global().Get<T>(), const_cast<T*>(&obj)));
    }
    /// Cuts and rebuilds `rawData`; the rebuilt object is the returned reader's root object
    /// (`RootNode().NodeObject()`, taken with `TakeRootObject<T>()`).
    static std::unique_ptr<PersistenceReader> DeserializeFromString(std::string rawData);
    /// Only cuts `rawData` into the node tree; no object is made.
    static std::unique_ptr<PersistenceReader> ReadObjectFromString(std::string rawData);

    /// Saves `obj` (taken over by the call, so the caller may change or drop its own copy)
    /// without blocking: on `worker` when given, otherwise on the main thread in a later
    /// frame (for targets without threads). `callback` runs on the main thread, when
    /// `mainThread` is drained, with the text `SerializeToString` would return; it never runs
    /// inside this call. A failed save does not call `callback`: the failure is logged at
    /// error level on the main thread. `worker` must be destroyed before `mainThread`.
    template <class T>
    static void SerializeToStringAsync(T obj, Callback callback, Engine::MainThreadQueue& mainThread,
                                       PersistenceWorker* worker = nullptr) {
        auto owned = std::make_shared<T>(std::move(obj));
        RunAsync([owned] { return SerializeToString(*owned); }, std::move(callback), mainThread, worker);
    }
    /// The same through this component: its scene's main-thread queue, and its worker thread
    /// unless `SetUseWorkerThread(false)`.
    template <class T>
    void SerializeToStringAsync(T obj, Callback callback) {
        SerializeToStringAsync(std::move(obj), std::move(callback), scene().mainThread(), Worker());
    }
    /// Whether this component's asynchronous saves use a worker thread (default true, except in
    /// a browser build without threads).
    void SetUseWorkerThread(bool use) { useWorkerThread_ = use; }

    /// The value texts of every entry `name` in `data`, through the shared writer provider
    /// (which then holds `data`).
    static std::vector<std::string> GetObjects(std::string data, std::string_view name);
    /// The value text of the first entry `name` in `data` (see `JsonWriter::GetObject`).
    static std::string GetObject(std::string data, std::string_view name);

    /// The first listed factory for `type`, or null. Fails with `NullReferenceError` when no
    /// facade component is registered.
    static PersistentDataAssetFactory* GetDataAssetFactory(const TypeInfo& type);
    template <class T>
    static PersistentDataAssetFactory* GetDataAssetFactory() {
        return GetDataAssetFactory(TypeRegistry::Global().Get<T>());
    }

    /// The registered facade component, or null.
    static Persistence* Instance() { return instance_.Get(); }

    /// Authored factories, searched in order; not owned (they live with the content).
    std::vector<PersistentDataAssetFactory*> dataAssetFactories;
    /// Authored template factories; no operation uses them.
    std::vector<PersistentTemplateFactory*> templateFactories;

  protected:
    /// Registers this component, or destroys its object when another one is registered.
    void Awake() override;

  private:
    static void RunAsync(std::function<std::string()> serialize, Callback callback,
                         Engine::MainThreadQueue& mainThread, PersistenceWorker* worker);
    PersistenceWorker* Worker();

    static Engine::Ref<Persistence> instance_;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    bool useWorkerThread_ = false;  // no threads: saves run on the main thread in a later frame
#else
    bool useWorkerThread_ = true;
#endif
    std::unique_ptr<PersistenceWorker> worker_;  // made on the first asynchronous save
};

}  // namespace PersistenceSystem::Core
