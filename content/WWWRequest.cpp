/*
 * Decodes a finished response according to its kind and releases the results again.
 */
#include "content/WWWRequest.h"

#include "engine/render/Texture.h"

void WWWRequest::Dispose()
{
    response.body.clear();
    // clear() alone may keep the string's capacity, so the memory of a large body is asked back
    // explicitly.
    response.body.shrink_to_fit();
    texture.reset();
    if (assetBundle)
        assetBundle->Unload(true);
    assetBundle.reset();
}

void WWWRequest::Decode()
{
    if (response.failed())
        return;
    if (kind == Kind::Texture) {
        auto decoded = engine::Texture::decode(bytes());
        if (decoded)
            texture = *decoded;
        else
            decodeError = decoded.error().message;
    } else if (kind == Kind::Bundle) {
        auto opened = ResourceBundle::Open(bytes());
        if (opened)
            assetBundle = *opened;
        else
            decodeError = opened.error().message;
    }
}
