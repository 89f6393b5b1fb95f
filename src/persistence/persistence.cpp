/*
 * Ties the tree writer and reader together into whole saves and loads, and keeps one scene
 * component registered for factory lookups. A save builds a node tree and then its text; a load
 * cuts text into a tree and then rebuilds the objects. Asynchronous saves run the same
 * serialization on a worker or in a later main-thread task, and hand over the outcome through the
 * main-thread queue. The text lookups instead share one writer provider, guarded by a mutex.
 */
#include "persistence/persistence.h"

#include <exception>
#include <mutex>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "persistence/persistence_errors.h"
#include "persistence/persistence_writer.h"
#include "persistence/persistent_factories.h"
#include "persistence/read_write_provider_factory.h"

namespace PersistenceSystem::Core {

Engine::Ref<Persistence> Persistence::instance_;

void Persistence::Awake() {
    Persistence* registered = instance_.Get();
    // The first living component keeps the registration. A later one removes its whole game
    // object, not just itself; a destroyed registrant is simply replaced.
    if (registered != nullptr && registered != this && !registered->IsDestroyed()) {
        scene().Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

std::string Persistence::SerializeToString(const Value& obj) {
    PersistenceWriter writer(ReadWriteProviderType::Json);
    writer.ConstructTree(obj);
    writer.WriteTreeToString(writer.RootNode());
    // `Buffer()` yields a reference, so without the move the whole text would be copied. The
    // writer ends with this call and has no more use for it.
    return std::move(writer.WriterProvider().GetStringWriter().Buffer());
}

std::unique_ptr<PersistenceReader> Persistence::DeserializeFromString(std::string rawData) {
    std::unique_ptr<PersistenceReader> reader = ReadObjectFromString(std::move(rawData));
    reader->DeserializeTree();
    return reader;
}

std::unique_ptr<PersistenceReader> Persistence::ReadObjectFromString(std::string rawData) {
    auto reader = std::make_unique<PersistenceReader>(ReadWriteProviderType::Json);
    reader->BuildTree(std::move(rawData));
    return reader;
}

void Persistence::RunAsync(std::function<std::string()> serialize, Callback callback,
                           Engine::MainThreadQueue& mainThread, PersistenceWorker* worker) {
    auto deliver = [callback](const std::string& text, std::exception_ptr error) {
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("Asynchronous serialization failed: ") + e.what());
            } catch (...) {
                Engine::Log::Error("Asynchronous serialization failed with an unknown error");
            }
            return;
        }
        // Calling an empty `std::function` would throw `bad_function_call` in the middle of the
        // queue's work, so it is logged instead.
        if (!callback) {
            Engine::Log::Error("Asynchronous serialization finished, but no callback was given for its text");
            return;
        }
        callback(text);
    };
    // Turns an exception into a value that can travel to the main thread, where `deliver` rethrows
    // it to read its message. A null pointer means success.
    auto run = [serialize = std::move(serialize)](std::string& text) -> std::exception_ptr {
        try {
            text = serialize();
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    };
    if (worker == nullptr) {
        // Without threads the save itself runs on the main thread, in a later frame.
        mainThread.Post([run, deliver] {
            std::string text;
            std::exception_ptr error = run(text);
            deliver(text, error);
        });
        return;
    }
    // The queue is captured by reference and used when the save is done, so it must outlive the
    // worker's tasks.
    worker->Post([run, deliver, &mainThread] {
        // Shared, so that copies of the posted closure do not copy the text.
        auto text = std::make_shared<std::string>();
        std::exception_ptr error = run(*text);
        mainThread.Post([deliver, text, error] { deliver(*text, error); });
    });
}

PersistenceWorker* Persistence::Worker() {
    // Switching the worker off only bypasses a thread made earlier; it stays in `worker_` until
    // the component goes. Creation is not locked, so calls must not overlap.
    if (!useWorkerThread_)
        return nullptr;
    if (!worker_)
        worker_ = std::make_unique<PersistenceWorker>();
    return worker_.get();
}

std::vector<std::string> Persistence::GetObjects(std::string data, std::string_view name) {
    // Held across both setting the text and searching it; otherwise another call could replace the
    // text in between. The results are own strings and stay valid after the unlock.
    std::lock_guard lock(ReadWriteProviderFactory::SharedWriterMutex());
    IWriterProvider& provider = ReadWriteProviderFactory::GetWriterProvider(ReadWriteProviderType::Json);
    provider.GetStringWriter().SetCurrentString(std::move(data));
    return provider.GetObjects(name);
}

std::string Persistence::GetObject(std::string data, std::string_view name) {
    std::lock_guard lock(ReadWriteProviderFactory::SharedWriterMutex());
    IWriterProvider& provider = ReadWriteProviderFactory::GetWriterProvider(ReadWriteProviderType::Json);
    provider.GetStringWriter().SetCurrentString(std::move(data));
    return provider.GetObject(name);
}

PersistentDataAssetFactory* Persistence::GetDataAssetFactory(const TypeInfo& type) {
    Persistence* facade = instance_.Get();
    if (facade == nullptr)
        throw NullReferenceError("No Persistence component is registered to look up a factory for " +
                                 type.FullName());
    // Types are compared by address, so a factory must name the very `TypeInfo` object that the
    // caller passes. Null slots in the authored list are skipped.
    for (PersistentDataAssetFactory* factory : facade->dataAssetFactories)
        if (factory != nullptr && &factory->FactoryType() == &type)
            return factory;
    return nullptr;
}

}  // namespace PersistenceSystem::Core
