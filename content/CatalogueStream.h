#pragma once
// The streaming reader of the picture entries: simdjson's on-demand parser walks the text once,
// in document order, straight into the entry's records, with no document tree in between.
//
// It is the fast path of the tree reader (ReadRecord over the field tables), never a second
// opinion: it answers only where it is sure to read what the tree reader reads. Anything else (a
// text that is not well-formed or nested too deep, a value of an unexpected type, a key that
// repeats, a number or text whose reading it leaves to the tree reader) makes it give up, and the
// caller hands the text to the tree reader, whose answer, record or error, holds.

#include "content/CatalogueJson.h"

#include <string>

namespace catalogue_stream {

// True with `out` filled when the read is sure; false when the tree reader must decide (`out`
// is then in no particular state). The text's spare capacity serves as the parser's padding
// when it is large enough; otherwise the text is copied once.
bool read(std::string const& text, Datas& out);
bool read(std::string const& text, ListJsonConfig& out);
bool read(std::string const& text, JsonJXConfig& out);

} // namespace catalogue_stream
