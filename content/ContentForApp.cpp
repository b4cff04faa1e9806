/*
 * Forwards the app's image requests and sound lookups to whichever loader is alive at the call;
 * without one the request is dropped and the lookup gives null, as for an unknown name.
 */
#include "content/ContentForApp.h"

#include "content/LoadRoot.h"
#include "content/XMLRoot.h"

#include "engine/audio/AudioClip.h"

void ContentForApp::cdnLoad(std::string const& url, engine::Handle<engine::Component> target)
{
    if (LoadRoot* loader = LoadRoot::inst.get())
        loader->cdnLoad(url, target, true);
}

std::shared_ptr<engine::AudioClip const> ContentForApp::soundClip(std::string const& name)
{
    XMLRoot* loader = XMLRoot::inst.get();
    if (!loader)
        return nullptr;
    auto it = loader->soundsPerfabDict.find(name);
    return it == loader->soundsPerfabDict.end() ? nullptr : it->second;
}
