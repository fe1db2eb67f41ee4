/*
 * Answers requests for catalog files and spoils a set share of the answers. The test server calls
 * answer() with each path through the function that the constructor registers. answer() reads the
 * file, draws whether to spoil it, and then either lets distort() lie inside the JSON or picks a
 * fault in delivery, status or content. Both draw from one generator, so the seed and the order of
 * requests together decide what goes wrong.
 */
#include "app/UnreliableService.h"

#include <map>
#include <utility>
#include <vector>

#include "brenlib/Misc/BVJson.h"
#include "engine/FileUtils.h"
#include "support/Paths.h"

namespace {

using Answer = support::TestServer::Answer;
using Delivery = support::TestServer::Delivery;

// Faults counts the entries before it, so a random number modulo Faults gives one of them. Noise
// has no case of its own in answer() and falls to the default.
enum Fault {
    Silence,
    Stall,
    NoLength,
    Cut,
    ServerError,
    Astray,
    Nothing,
    Portal,
    Half,
    Another,
    Noise,
    Faults
};

constexpr int kLiesInADocument = 4;

using Members = std::map<std::string, std::vector<rapidjson::Value*>>;

// Array elements take the name of their array: {"a": [1, {"b": 2}]} yields one leaf under a and
// one under b. The pointers lead into the document, which has to outlive them.
void collectLeaves(rapidjson::Value& value, const std::string& name, Members& found) {
    if (value.IsObject()) {
        for (auto& member : value.GetObject()) collectLeaves(member.value, member.name.GetString(), found);
    } else if (value.IsArray()) {
        for (auto& element : value.GetArray()) collectLeaves(element, name, found);
    } else {
        found[name].push_back(&value);
    }
}

}  // namespace

UnreliableService::UnreliableService(unsigned seed) : _random(seed) {
    _server.letSilencesTimeOut();
    _server.serveOthers([this](const std::string& path) { return answer(path); });
}

Answer UnreliableService::answer(const std::string& path) {
    std::string body = engine::FileUtils::shared().getStringFromFile(support::buildPath("catalog" + path));
    if (body.empty()) return {.status = 404};
    // Kept before any fault is drawn, so Another serves the true body of the last file found, not
    // a spoiled one. On the first request it is empty.
    const std::string previous = std::exchange(_previousBody, body);
    // The remainder runs from 0 to 99, so a share of 0 returns every body whole and 100 lets none
    // through here.
    if (_random() % 100 >= _faultPercent) return {body};
    if (path.starts_with("/api/") && _random() % 2) return {distort(body)};

    switch (_random() % Faults) {
        case Silence: return {.body = body, .delivery = Delivery::Held};
        case Stall: return {.body = body, .delivery = Delivery::HeldHalfway};
        case NoLength: return {.body = body, .delivery = Delivery::UnknownLength};
        case Cut: return {.body = body, .delivery = Delivery::CutOff};
        case ServerError: return {.body = body, .status = 500};
        case Astray: return {.status = 302, .location = "/" + std::to_string(_random())};
        case Nothing: return {};
        case Portal: return {"<html>Sign in to this network</html>"};
        case Half: return {body.substr(0, body.size() / 2)};
        case Another: return {previous};
        // Flipping bits with a nonzero mask changes the byte whatever it was, and the 404 above
        // has ruled out an empty body.
        default: body[_random() % body.size()] ^= 0x55; return {body};
    }
}

std::string UnreliableService::distort(const std::string& json) {
    rapidjson::Document document;
    BVJson::parse(json, document);
    Members members;
    collectLeaves(document, "", members);
    for (int lie = 0; lie < kLiesInADocument; ++lie) {
        // Draws a name before a leaf, so a field that occurs once is hit as often as one that
        // every record has.
        const auto& namesakes = std::next(members.begin(), _random() % members.size())->second;
        rapidjson::Value& value = *namesakes[_random() % namesakes.size()];
        const rapidjson::Value& other = *namesakes[_random() % namesakes.size()];
        switch (_random() % 5) {
            case 0: value.SetNull(); break;
            case 1: value.SetInt(-1); break;
            case 2: value.SetInt(_random() % 1000); break;
            case 3: value.SetString("unheard of"); break;
            // Assigning one rapidjson value to another moves it, so a copy is made first and the
            // namesake keeps its own value.
            default: value = rapidjson::Value(other, document.GetAllocator());
        }
    }
    // Or the app would take it for the catalog that it has.
    if (members.contains("timestamp")) members["timestamp"].front()->SetUint(_random() / 2);
    return BVJson::toString(document);
}
