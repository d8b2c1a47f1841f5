/*
 * Parses a JSON configuration into the public members of a single holder, and answers questions
 * about level guides and numbered level files. loadConfigText reads plain values directly, lists
 * through readVector and lone objects through readSingle; both helpers end in the readRecord
 * overload for the record type at hand. Two record types hold lists themselves, so readRecord and
 * the list helpers call each other. The guide queries search guid_param and so need a loaded
 * configuration, while getMaxConfigLevel probes files and remembers its count.
 */
#include "data/UiConfig.h"

#include "core/Log.h"

#include "data/JsonFieldReader.h"
#include "platform/FileUtils.h"

#include <cstdint>
#include <cstdio>

using content::field;
using content::JsonFieldReader;
using Value = rapidjson::Value;

UiConfig* UiConfig::m_instance = nullptr;

UiConfig* UiConfig::getInstance() {
    if (!m_instance) {
        m_instance = new UiConfig();
    }
    return m_instance;
}

// Pointers taken from getInstance earlier dangle after this; a repeated call does nothing, since
// deleting null is harmless.
void UiConfig::destroyInstance() {
    delete m_instance;
    m_instance = nullptr;
}

// A null path is ignored and changes nothing. The result of the load is not passed on, so a caller
// that has to know whether it worked should use loadConfigText.
void UiConfig::InitUiConfig(const char* path) {
    if (path) {
        loadConfigText(engine::FileUtils::getInstance()->getStringFromFile(path), path);
    }
}

namespace {

// One reader per record type: the fields in record order, each bound to its key.

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, INITSKILL& o) {
    // In these overloads v is the JSON object, n its name for log lines and o the record to fill.
    // The type of o is what selects the overload from inside the templates below.
    r.readObject(v, n, o, field("skillth", &INITSKILL::skillth), field("num", &INITSKILL::num));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, GUIDITEM& o) {
    r.readObject(v, n, o, field("picname", &GUIDITEM::picname),
                 field("fontsize", &GUIDITEM::fontsize), field("noticestr", &GUIDITEM::noticestr));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, SHOPCONFIG& o) {
    r.readObject(v, n, o, field("pricestr", &SHOPCONFIG::pricestr),
                 field("price", &SHOPCONFIG::price), field("goldstr", &SHOPCONFIG::goldstr),
                 field("goldnumber", &SHOPCONFIG::goldnumber),
                 field("discountstr", &SHOPCONFIG::discountstr));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, SKILLIT& o) {
    // Reached through the "param" list of a SKILLITEMS record, not from the root of the document.
    r.readObject(v, n, o, field("beishustr", &SKILLIT::beishustr),
                 field("beishunumber", &SKILLIT::beishunumber), field("goldstr", &SKILLIT::goldstr),
                 field("goldnumber", &SKILLIT::goldnumber), field("picpath", &SKILLIT::picpath),
                 field("scal", &SKILLIT::scal));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, SELECTEDSKILL& o) {
    r.readObject(v, n, o, field("first", &SELECTEDSKILL::first),
                 field("fscal", &SELECTEDSKILL::fscal), field("second", &SELECTEDSKILL::second),
                 field("sscal", &SELECTEDSKILL::sscal), field("three", &SELECTEDSKILL::three),
                 field("tscal", &SELECTEDSKILL::tscal));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, GOALMAP& o) {
    // static is a C++ keyword, so the member is static_ while the JSON key stays "static".
    r.readObject(v, n, o, field("key", &GOALMAP::key), field("name", &GOALMAP::name),
                 field("picpath", &GOALMAP::picpath), field("scal", &GOALMAP::scal),
                 field("armscal", &GOALMAP::armscal), field("delay", &GOALMAP::delay),
                 field("static", &GOALMAP::static_), field("fly", &GOALMAP::fly),
                 field("collect", &GOALMAP::collect), field("remove", &GOALMAP::remove),
                 field("armpath", &GOALMAP::armpath));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, MAINADD5& o) {
    r.readObject(v, n, o, field("goldnumber", &MAINADD5::goldnumber),
                 field("addbubblenum", &MAINADD5::addbubblenum));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, SCROLLVIEWBG& o) {
    r.readObject(v, n, o, field("page", &SCROLLVIEWBG::page),
                 field("bgpath", &SCROLLVIEWBG::bgpath));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, SCROLLMENUPIC& o) {
    r.readObject(v, n, o, field("starnumber", &SCROLLMENUPIC::starnumber),
                 field("picpath", &SCROLLMENUPIC::picpath));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, SCOREPARAM& o) {
    // The quoted keys are the file's own spelling. A name such as "socre" here or "heigh" in
    // COMBOFONT can be changed in the member alone, but changing the string would lose the value
    // from existing files.
    r.readObject(v, n, o, field("socre", &SCOREPARAM::socre),
                 field("setcolor", &SCOREPARAM::setcolor), field("colorr", &SCOREPARAM::colorr),
                 field("colorg", &SCOREPARAM::colorg), field("colorb", &SCOREPARAM::colorb),
                 field("displaytime", &SCOREPARAM::displaytime),
                 field("ydistance", &SCOREPARAM::ydistance), field("scalx", &SCOREPARAM::scalx),
                 field("scaly", &SCOREPARAM::scaly), field("atlaspng", &SCOREPARAM::atlaspng),
                 field("width", &SCOREPARAM::width), field("height", &SCOREPARAM::height));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, ENCOURAGE& o) {
    r.readObject(v, n, o, field("colorr", &ENCOURAGE::colorr), field("colorg", &ENCOURAGE::colorg),
                 field("colorb", &ENCOURAGE::colorb), field("displaytime", &ENCOURAGE::displaytime),
                 field("ydistance", &ENCOURAGE::ydistance), field("num", &ENCOURAGE::num),
                 field("str", &ENCOURAGE::str), field("size", &ENCOURAGE::size),
                 field("scalx", &ENCOURAGE::scalx), field("scaly", &ENCOURAGE::scaly),
                 field("fonttype", &ENCOURAGE::fonttype));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n,
                LAVEBUBBLEPARAM& o) {
    r.readObject(v, n, o, field("atlaspng", &LAVEBUBBLEPARAM::atlaspng),
                 field("width", &LAVEBUBBLEPARAM::width), field("height", &LAVEBUBBLEPARAM::height),
                 field("scal", &LAVEBUBBLEPARAM::scal));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n,
                LAVEBUBBLECOLOR& o) {
    r.readObject(
        v, n, o, field("num", &LAVEBUBBLECOLOR::num), field("colorr", &LAVEBUBBLECOLOR::colorr),
        field("colorg", &LAVEBUBBLECOLOR::colorg), field("colorb", &LAVEBUBBLECOLOR::colorb),
        field("scalx", &LAVEBUBBLECOLOR::scalx), field("scaly", &LAVEBUBBLECOLOR::scaly));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, BUYNOTICE& o) {
    r.readObject(v, n, o, field("skillth", &BUYNOTICE::skillth),
                 field("fontsize", &BUYNOTICE::fontsize),
                 field("noticestr", &BUYNOTICE::noticestr));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, SELECTEDNOTICE& o) {
    r.readObject(v, n, o, field("leveltype", &SELECTEDNOTICE::leveltype),
                 field("fontsize", &SELECTEDNOTICE::fontsize),
                 field("noticestr", &SELECTEDNOTICE::noticestr));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, MAINLVPARAM& o) {
    r.readObject(v, n, o, field("fontsize", &MAINLVPARAM::fontsize),
                 field("colorr", &MAINLVPARAM::colorr), field("colorg", &MAINLVPARAM::colorg),
                 field("colorb", &MAINLVPARAM::colorb), field("fonttype", &MAINLVPARAM::fonttype));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, COMBOFONT& o) {
    r.readObject(v, n, o, field("th", &COMBOFONT::th), field("width", &COMBOFONT::width),
                 field("heigh", &COMBOFONT::heigh), field("picpath", &COMBOFONT::picpath));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, COMBOFONTPARAM& o) {
    r.readObject(
        v, n, o, field("num", &COMBOFONTPARAM::num), field("armname", &COMBOFONTPARAM::armname),
        field("exchangebone", &COMBOFONTPARAM::exchangebone),
        field("scalx", &COMBOFONTPARAM::scalx), field("scaly", &COMBOFONTPARAM::scaly),
        field("addstr", &COMBOFONTPARAM::addstr), field("th", &COMBOFONTPARAM::th),
        field("displayname", &COMBOFONTPARAM::displayname),
        field("persetx", &COMBOFONTPARAM::persetx), field("persety", &COMBOFONTPARAM::persety));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, COMBOARM& o) {
    r.readObject(v, n, o, field("th", &COMBOARM::th), field("armpath", &COMBOARM::armpath));
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, COMBOARMPARAM& o) {
    r.readObject(
        v, n, o, field("num", &COMBOARMPARAM::num), field("current", &COMBOARMPARAM::current),
        field("armname", &COMBOARMPARAM::armname),
        field("displayname", &COMBOARMPARAM::displayname),
        field("persetx", &COMBOARMPARAM::persetx), field("persety", &COMBOARMPARAM::persety));
}

// The two records that hold lists of their own, read further down.
void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, GUIDPARAM& o);
// Both declarations have to stand before the templates. A template finds the overloads declared
// ahead of it, and argument-dependent lookup on these global record types does not search this
// unnamed namespace for later ones.
void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, SKILLITEMS& o);

// An empty parent stands for the root and adds no prefix: "" with "b" gives "b", "a" with "b"
// gives "a.b".
std::string childName(const std::string& parent, const std::string& child) {
    return parent.empty() ? child : parent + "." + child;
}

/// Fills out[0], out[1], ... with one record per element of list (nothing when list is
/// null), as far as out reaches. An element that is not an object becomes an empty
/// record, so positions stay meaningful.
template <typename Record, typename List>
void readList(const JsonFieldReader& reader, const Value* list, const std::string& parent,
              const char* key, List& out) {
    // list is tested first because the next test dereferences it. If out has three places and the
    // list five elements, elements 0 to 2 are read and the other two are passed over without a log
    // line; if the list has one element, out[1] and out[2] are not touched.
    for (rapidjson::SizeType index = 0; list && index < list->Size() && index < out.size();
         ++index) {
        const std::string name = childName(parent, JsonFieldReader::elementName(key, index));
        // A fresh record for each element keeps values of the preceding one from leaking into it.
        Record record;
        if ((*list)[index].IsObject()) {
            // For GUIDPARAM and SKILLITEMS this call comes back into the list helpers one level
            // deeper, with name as the new parent.
            readRecord(reader, (*list)[index], name, record);
        } else {
            reader.logProblem(name, "not an object; kept as an empty entry");
        }
        // Stored for rejected elements as well: if element 1 is a string, out[1] is blank and
        // element 2 still lands in out[2].
        out[index] = record;
    }
}

/// The member key of object with one record per element; a missing list, or one that is
/// not an array (logged), gives none.
template <typename Record>
void readVector(const JsonFieldReader& reader, const Value& object, const std::string& parent,
                const char* key, std::vector<Record>& out) {
    // listMember gets "root" in place of an empty parent, while readList below gets the parent
    // unchanged, so the names of top-level elements start at their key.
    const Value* list = reader.listMember(object, parent.empty() ? "root" : parent, key);
    // Sizing and blanking happen together: entries of an earlier load disappear, and out is
    // exactly as long as the list, so readList reaches each element.
    out.assign(list ? list->Size() : 0, Record());
    readList<Record>(reader, list, parent, key, out);
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, GUIDPARAM& o) {
    // n is passed on as the parent, so a problem in a page is logged under the guide that holds
    // it.
    readVector(r, v, n, "picarray", o.pages);
    r.read(v, n, "level", o.level);
}

void readRecord(const JsonFieldReader& r, const Value& v, const std::string& n, SKILLITEMS& o) {
    o.options = {}; // the first three options; missing ones stay empty
    // Record occurs in none of readList's parameters, so it cannot be deduced and is written out.
    // In contrast to readVector, options keeps its size, and a fourth element is not stored.
    readList<SKILLIT>(r, r.listMember(v, n, "param"), n, "param", o.options);
    r.read(v, n, "skillth", o.skillth);
}

/// Reads the object member key into out; a missing or non-object (logged) member reads as
/// zeros.
template <typename Record>
void readSingle(const JsonFieldReader& reader, const Value& root, const char* key, Record& out) {
    // Reset before the lookup, so a reload without this member does not keep the values of the
    // earlier configuration.
    out = Record();
    if (const Value* object = reader.objectMember(root, "root", key)) {
        readRecord(reader, *object, key, out);
    }
}

} // namespace

// Parsing is the one step that can make the load fail, and it comes before the first member is
// touched. After it, a bad member or list element does not stop the load, and the result is true.
bool UiConfig::loadConfigText(const std::string& text, const std::string& fileName) {
    const JsonFieldReader reader(fileName);
    rapidjson::Document document;
    if (!reader.parseObjectOrLog(text, document, "the configuration stays as it was")) {
        return false;
    }
    const std::string root;
    reader.read(document, "root", "debug", debug);
    reader.read(document, "root", "initgold", initgold);
    reader.read(document, "root", "levelCount", levelCount);
    // Both ends of the range are kept. A value outside it becomes 0 and is not moved to the
    // nearest limit, so one above the maximum offers no levels at all.
    if (levelCount < 0 || levelCount > kMaxLevelCount) {
        // The level map makes a row for every level it offers.
        engine::log("%s: root: \"levelCount\" is %d, not 0 to %d; read as 0", fileName.c_str(),
                    levelCount, kMaxLevelCount);
        levelCount = 0;
    }
    readVector(reader, document, root, "initskill", initskill);
    readVector(reader, document, root, "guid_param", guid_param);
    readVector(reader, document, root, "shop", shop);
    readVector(reader, document, root, "skillitems", skillitems);
    readSingle(reader, document, "selectedskill", selectedskill);
    readSingle(reader, document, "mainskill", mainskill);
    readVector(reader, document, root, "goalmaps", goalmaps);
    readSingle(reader, document, "mainadd5", mainadd5);
    // Fixed at 3 by each successful load; no key of the document feeds it.
    addThreeShots = 3;
    readVector(reader, document, root, "scrollviewbg", scrollviewbg);
    readVector(reader, document, root, "scrollmenupic", scrollmenupic);
    readVector(reader, document, root, "scoreparam", scoreparam);
    readVector(reader, document, root, "bigscoreparam", bigscoreparam);
    readVector(reader, document, root, "encourage", encourage);
    readSingle(reader, document, "lavebubbleparam", lavebubbleparam);
    readVector(reader, document, root, "lavebubblecolor", lavebubblecolor);
    readVector(reader, document, root, "buy_notice", buy_notice);
    readVector(reader, document, root, "selected_notice", selected_notice);
    readSingle(reader, document, "mainlvparam", mainlvparam);
    // The four combo keys begin with a capital letter, unlike the keys read above.
    readVector(reader, document, root, "ComboFont", ComboFont);
    readVector(reader, document, root, "ComboFontParam", ComboFontParam);
    readVector(reader, document, root, "ComboArm", ComboArm);
    readVector(reader, document, root, "ComboArmParam", ComboArmParam);
    return true;
}

// True exactly when getGuidPicArray would return a guide written for this level, so it tells a
// real match from that method's fallback.
bool UiConfig::getHaveGuid(int level) const {
    for (const GUIDPARAM& guide : guid_param) {
        if (guide.level == level) {
            return true;
        }
    }
    return false;
}

// Returns a copy, so changing it does not affect the configuration. When two entries name the same
// level, the first one wins.
GUIDPARAM UiConfig::getGuidPicArray(int level) const {
    for (const GUIDPARAM& guide : guid_param) {
        if (guide.level == level) {
            return guide;
        }
    }
    // With guides for levels 1 and 4 in that order, a request for level 3 gets the guide of level
    // 1. Only an empty list gives a blank record.
    return guid_param.empty() ? GUIDPARAM() : guid_param.front();
}

// Counts level files by trying names from level 1 upward until one cannot be read. With files for
// 1, 2, 3 and 5, the try for 4 fails and the result is 3; file 5 is not noticed.
int UiConfig::getMaxConfigLevel(const char* format) {
    // A count of 0 or more is final, so later calls ignore format and touch no files. A negative
    // value means that nothing has been counted yet.
    if (maxConfigLevel >= 0) {
        return maxConfigLevel;
    }
    if (!format) {
        // Not remembered, so a later call with a format can still do the count.
        return -1;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // getFileData serves as the test for a readable file; the bytes it delivers are not used.
    std::vector<uint8_t> bytes;
    std::string previousName;
    int level = 1;
    for (;; ++level) {
        char name[60];
        // Names are cut at 59 characters. If the cut takes the number away, two names in a row are
        // equal and the test below ends the loop.
        std::snprintf(name, sizeof(name), format, level);
        // A format without a number names the same file every time; counting it again
        // would never end.
        if (name == previousName || !files->getFileData(name, bytes)) {
            // For a format without a number whose file exists, level 1 is counted and level 2
            // repeats the name, so the loop ends at 2 and the result is 1.
            break;
        }
        previousName = name;
    }
    // level is the first one that failed, so the last good one is one lower; a failure at level 1
    // gives 0, which is remembered like other counts.
    maxConfigLevel = level - 1;
    return maxConfigLevel;
}
