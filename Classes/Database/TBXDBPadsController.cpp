/*
 * Turns a kit's JSON file, an object with one member per pad, into pads, and writes such a file
 * for a new order. The default and the repositioned pads share one reader and differ just in the
 * file they come from.
 */
#include "Database/TBXDBPadsController.h"

#include "Database/TBXPathResolver.h"
#include "Parsers/TBXPadParser.h"
#include "brenlib/Catalog/Parsers/BVRecordJson.h"
#include "brenlib/Misc/BVDebug.h"

namespace tbx {

engine::Vector<Pad> DBPadsController::findDefaultPads(const PadsKit* kit) const {
    return findAllPads(PathResolver::current()->getPadsFilePath(kit), kit);
}

engine::Vector<Pad> DBPadsController::findRepositionedPads(const PadsKit* kit) const {
    return findAllPads(PathResolver::current()->getJsonPathRepositionedKit(kit), kit);
}

engine::Vector<Pad> DBPadsController::findAllPads(const std::string& path, const PadsKit* kit) const {
    engine::Vector<Pad> pads;
    rapidjson::Document document;
    if (!BVJson::parseFile(path, document) || !document.IsObject()) return pads;

    for (const auto& member : document.GetObject()) {
        // A null value still makes a pad, known by its name; numbers, strings and arrays are
        // skipped.
        if (!member.value.IsObject() && !member.value.IsNull()) continue;
        Pad* pad = PadParser().parse(member.value);
        // The length is passed so that a name with a zero character arrives whole. The name must
        // be set before the path, which is made from it.
        pad->setName({member.name.GetString(), member.name.GetStringLength()});
        pad->setFilePath(PathResolver::current()->getPadSoundEfectFilePath(kit, pad));
        // The resolver answers a refused name with an empty path; such a pad is left out.
        const bool nameRefused = pad->getFilePath().empty();
        if (!nameRefused) pads.push_back(pad);
    }
    return pads;
}

bool DBPadsController::save(const PadsKit* kit, const std::vector<Pad*>& pads) const {
    rapidjson::Document document = BVJson::document();
    for (const Pad* pad : pads) BVJson::set(document, pad->getName(), PadParser().toJson(pad, document));
    if (BVRecordJson::save(document, PathResolver::current()->getJsonPathRepositionedKit(kit))) return true;
    BVDebug::error(BV_TAG, "Could not keep the order of the pads of the kit " + kit->getName(), true);
    return false;
}

}  // namespace tbx
