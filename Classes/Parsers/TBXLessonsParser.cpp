/*
 * Reads a pack's lessons from JSON and writes them back as an array. Reading first finds the list,
 * then builds all lessons apart from the pack, and only then hands them over, so a document
 * without a list leaves the pack alone. Lessons and their steps keep the order they have in the
 * JSON.
 */
#include "Parsers/TBXLessonsParser.h"

#include "Model/TBXDrumClass.h"
#include "brenlib/Misc/BVJson.h"

namespace tbx {
namespace {

// Returns a pointer into `json`, valid only while that value lives unchanged, or null if there is
// no list. The test for an object must come before `FindMember`, which RapidJSON allows on objects
// only.
const rapidjson::Value* findLessonList(const rapidjson::Value& json) {
    if (json.IsArray()) return &json;
    if (!json.IsObject()) return nullptr;
    const auto member = json.FindMember("classes");
    return member != json.MemberEnd() && member->value.IsArray() ? &member->value : nullptr;
}

DrumClass::Lesson parseLesson(const rapidjson::Value& json) {
    DrumClass::Lesson lesson;
    lesson.duration = BVJson::getFloat(json, "duration");
    lesson.isDynamic = BVJson::getBool(json, "isDynamic");
    // Steps are taken in the order given, without sorting by time, so code that needs them in time
    // order depends on the document for it.
    for (const rapidjson::Value& step : BVJson::getArray(json, "steps").GetArray()) {
        lesson.steps.push_back({BVJson::getInt(step, "pad"), BVJson::getFloat(step, "time")});
    }
    return lesson;
}

rapidjson::Value lessonToJson(const DrumClass::Lesson& lesson, rapidjson::Document& document) {
    rapidjson::Value steps = BVJson::array();
    for (const DrumClass::Step& step : lesson.steps) {
        rapidjson::Value json = BVJson::object();
        BVJson::set(document, json, "pad", step.pad);
        BVJson::set(document, json, "time", step.time);
        BVJson::append(document, steps, json);
    }
    rapidjson::Value json = BVJson::object();
    BVJson::set(document, json, "steps", steps);
    BVJson::set(document, json, "duration", lesson.duration);
    BVJson::set(document, json, "isDynamic", lesson.isDynamic);
    return json;
}

}  // namespace

bool LessonsParser::parse(DrumClass* pack, const rapidjson::Value& json) const {
    const rapidjson::Value* list = findLessonList(json);
    // Only a missing list counts as failure. An empty array passes: it clears the pack's lessons
    // and returns true, after which `getNumberOfClasses` gives the announced number again.
    if (!list) return false;
    std::vector<DrumClass::Lesson> lessons;
    for (const rapidjson::Value& lesson : list->GetArray()) lessons.push_back(parseLesson(lesson));
    pack->setClasses(std::move(lessons));
    return true;
}

// Gives the bare array, one of the two forms that `parse` accepts; `ClassesParser::toJson` puts it
// under "classes", which makes the other.
rapidjson::Value LessonsParser::getClassesArray(const DrumClass* pack, rapidjson::Document& document) const {
    rapidjson::Value array = BVJson::array();
    for (const DrumClass::Lesson& lesson : pack->getClasses())
        BVJson::append(document, array, lessonToJson(lesson, document));
    return array;
}

}  // namespace tbx
