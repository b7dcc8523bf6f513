// SPDX-License-Identifier: GPL-3.0-or-later
// The checker's counts where people disagree and for words no dictionary holds, on the shipped
// dictionary. Every count here is established by hand, as the words are said in American
// English, or by the rule the comment names; none is taken from the checker's own output.
#include "prosody/derivation.hpp"

#include <gtest/gtest.h>

#include <set>

#include "prosody/checker.hpp"
#include "prosody/prosody.hpp"
#include "prosody/testing/patient_speech.hpp"
#include "prosody/testing/shipped_prosody.hpp"

namespace poem {
namespace {

// Words said two ways (or three), and words said one way that a loose rule would give another:
// every common reading keeps a line's target, and the counts one below the fewest and one above
// the most, which nobody says, do not. The counts are by hand, as the words are commonly said in
// American English, a reading counted as common where careful speakers and everyday speech both
// use it (where ordinary dictionaries of usage give both); the counts beyond them are the near
// misses.
TEST_F(ShippedProsodyTest, EveryCommonReadingOfADisputedWordIsAcceptedAndNoNearMiss) {
  const struct {
    const char* word;
    std::set<int> said;  // by hand
  } cases[] = {
      // AY or AW before R: one syllable or two (fire; inspire, where the dictionary has one)
      {"fire", {1, 2}}, {"fires", {1, 2}}, {"tire", {1, 2}}, {"tired", {1, 2}},
      {"tiresome", {2, 3}}, {"fireplace", {2, 3}}, {"firefly", {2, 3}}, {"wireless", {2, 3}},
      {"wire", {1, 2}}, {"wiring", {2, 3}}, {"hire", {1, 2}}, {"desire", {2, 3}},
      {"entire", {2, 3}}, {"inspire", {2, 3}}, {"require", {2, 3}}, {"admire", {2, 3}},
      {"acquire", {2, 3}}, {"retire", {2, 3}}, {"attire", {2, 3}}, {"empire", {2, 3}},
      {"vampire", {2, 3}}, {"umpire", {2, 3}}, {"sapphire", {2, 3}}, {"bonfire", {2, 3}},
      {"campfire", {2, 3}}, {"spire", {1, 2}}, {"choir", {1, 2}}, {"liar", {1, 2}},
      {"higher", {1, 2}}, {"dryer", {1, 2}}, {"flyer", {1, 2}}, {"prior", {1, 2}},
      {"friar", {1, 2}}, {"briar", {1, 2}}, {"lyre", {1, 2}}, {"pyre", {1, 2}}, {"fiery", {2, 3}},
      {"diary", {2, 3}}, {"iron", {1, 2}}, {"wiry", {2, 3}}, {"fired", {1, 2}}, {"hired", {1, 2}},
      {"firing", {2, 3}}, {"hour", {1, 2}}, {"hours", {1, 2}}, {"hourly", {2, 3}}, {"our", {1, 2}},
      {"ours", {1, 2}}, {"scour", {1, 2}}, {"flour", {1, 2}}, {"flower", {1, 2}},
      {"flowers", {1, 2}}, {"flowered", {1, 2}}, {"sunflower", {2, 3}}, {"cauliflower", {3, 4}},
      {"towering", {2, 3}}, {"power", {1, 2}}, {"powers", {1, 2}}, {"powerful", {2, 3}},
      {"tower", {1, 2}}, {"towers", {1, 2}}, {"shower", {1, 2}}, {"showers", {1, 2}},
      {"sour", {1, 2}}, {"cower", {1, 2}}, {"devour", {2, 3}}, {"devoured", {2, 3}},
      // other vowels before R or L, said as one syllable or two
      {"drawer", {1, 2}}, {"drawers", {1, 2}}, {"buoy", {1, 2}}, {"layer", {1, 2}},
      {"prayer", {1, 2}}, {"mayor", {1, 2}}, {"mirror", {1, 2}}, {"mirrors", {1, 2}},
      {"squirrel", {1, 2}}, {"warrior", {2, 3}}, {"real", {1, 2}}, {"ideal", {2, 3}},
      {"cruel", {1, 2}}, {"cruelty", {2, 3}}, {"jewel", {1, 2}}, {"jewels", {1, 2}},
      {"jewelry", {2, 3}}, {"jeweler", {2, 3}}, {"cruelly", {2, 3}}, {"fuel", {1, 2}},
      {"fuels", {1, 2}}, {"duel", {1, 2}}, {"dual", {1, 2}}, {"towel", {1, 2}}, {"trowel", {1, 2}},
      {"vowel", {1, 2}}, {"bowel", {1, 2}}, {"dial", {1, 2}}, {"dials", {1, 2}},
      {"dialing", {2, 3}}, {"trial", {1, 2}}, {"trials", {1, 2}}, {"vial", {1, 2}},
      {"denial", {2, 3}}, {"violent", {2, 3}}, {"violence", {2, 3}}, {"violently", {3, 4}},
      {"violet", {2, 3}}, {"violets", {2, 3}},
      // one way only, whatever the spelling suggests
      {"player", {2}}, {"really", {2}}, {"loyal", {2}}, {"royal", {2}}, {"girl", {1}},
      {"world", {1}}, {"pearl", {1}}, {"film", {1}}, {"poet", {2}}, {"poetry", {3}},
      {"poetic", {3}}, {"lion", {2}}, {"lions", {2}}, {"onion", {2}}, {"union", {2}},
      {"champion", {3}}, {"science", {2}}, {"scientist", {3}}, {"quiet", {2}}, {"quietly", {3}},
      {"diet", {2}}, {"riot", {2}}, {"giant", {2}}, {"client", {2}}, {"pious", {2}},
      {"period", {3}}, {"idea", {3}}, {"dialogue", {3}}, {"violin", {3}}, {"society", {4}},
      {"anxiety", {4}}, {"plural", {2}}, {"business", {2}}, {"wednesday", {2}}, {"athlete", {2}},
      {"athletes", {2}}, {"mischief", {2}}, {"nuclear", {3}},
      {"chimney", {2}}, {"colonel", {2}}, {"beautiful", {3}}, {"often", {2}}, {"heaven", {2}},
      {"height", {1}}, {"table", {2}}, {"capable", {3}}, {"terrible", {3}}, {"available", {4}},
      {"happily", {3}}, {"seven", {2}}, {"eleven", {3}}, {"given", {2}}, {"rhythm", {2}},
      {"prism", {2}}, {"chasm", {2}}, {"elm", {1}}, {"helm", {1}}, {"porridge", {2}},
      {"aluminum", {4}}, {"cereal", {3}}, {"narrative", {3}}, {"relative", {3}},
      {"negative", {3}}, {"popular", {3}}, {"similar", {3}}, {"pronunciation", {5}},
      {"supposedly", {4}}, {"espresso", {3}}, {"cavalry", {3}}, {"hurricane", {3}}, {"syrup", {2}},
      {"neither", {2}}, {"naive", {2}}, {"bouquet", {2}}, {"almond", {2}}, {"salmon", {2}},
      {"mature", {2}}, {"imaginative", {5}}, {"coyote", {2, 3}}, {"drowned", {1}}, {"tomato", {3}},
      {"pajamas", {3}}, {"either", {2}}, {"coupon", {2}}, {"alright", {2}}, {"hyperbole", {4}},
      {"epitome", {4}}, {"evenly", {3}}, {"vehicle", {3}}, {"european", {4}}, {"seventy", {3}},
      {"whispered", {2}}, {"sherbet", {2}}, {"forward", {2}}, {"envelope", {3}}, {"elegant", {3}},
      {"poison", {2}}, {"happier", {3}}, {"traveled", {2}},
      // poem and orange as one syllable or two
      {"poem", {1, 2}}, {"poems", {1, 2}}, {"orange", {1, 2}}, {"oranges", {2, 3}},
      // an unstressed vowel before R said or left out: ev-ry, mem-ry, lie-bree
      {"every", {2, 3}}, {"everything", {3, 4}}, {"everyone", {3, 4}}, {"everybody", {4, 5}},
      {"everywhere", {3, 4}}, {"memory", {2, 3}}, {"memories", {2, 3}}, {"history", {2, 3}},
      {"histories", {2, 3}}, {"mystery", {2, 3}}, {"mysteries", {2, 3}}, {"victory", {2, 3}},
      {"victories", {2, 3}}, {"factory", {2, 3}}, {"battery", {2, 3}}, {"batteries", {2, 3}},
      {"celery", {2, 3}}, {"gallery", {2, 3}}, {"galleries", {2, 3}}, {"bakery", {2, 3}},
      {"nursery", {2, 3}}, {"slavery", {2, 3}}, {"bravery", {2, 3}}, {"misery", {2, 3}},
      {"artery", {2, 3}}, {"archery", {2, 3}}, {"surgery", {2, 3}}, {"treachery", {2, 3}},
      {"lottery", {2, 3}}, {"pottery", {2, 3}}, {"robbery", {2, 3}}, {"sorcery", {2, 3}},
      {"forgery", {2, 3}}, {"theory", {2, 3}}, {"ivory", {2, 3}}, {"savory", {2, 3}},
      {"armory", {2, 3}}, {"mastery", {2, 3}}, {"monastery", {3, 4}}, {"directory", {3, 4}},
      {"slippery", {2, 3}}, {"flattery", {2, 3}}, {"scenery", {2, 3}}, {"machinery", {3, 4}},
      {"imagery", {3, 4}}, {"delivery", {3, 4}}, {"discovery", {3, 4}}, {"recovery", {3, 4}},
      {"salary", {2, 3}}, {"salaries", {2, 3}}, {"boundary", {2, 3}}, {"boundaries", {2, 3}},
      {"raspberry", {2, 3}}, {"library", {2, 3}}, {"february", {3, 4}}, {"ordinary", {3, 4}},
      {"extraordinary", {5, 6}}, {"temporary", {3, 4}}, {"elementary", {4, 5}},
      {"laboratory", {4, 5}}, {"hierarchy", {3, 4}},
      // -able and -ably
      {"comfortable", {3, 4}}, {"comfortably", {3, 4}}, {"vegetable", {3, 4}},
      {"vegetables", {3, 4}}, {"miserable", {3, 4}}, {"considerable", {4, 5}},
      {"preferable", {3, 4}}, {"favorable", {3, 4}}, {"honorable", {3, 4}}, {"reasonable", {3, 4}},
      {"valuable", {3, 4}}, {"memorable", {3, 4}}, {"admirable", {3, 4}}, {"comparable", {3, 4}},
      {"desirable", {4, 5}}, {"vulnerable", {3, 4}}, {"probably", {2, 3}},
      // -ering and -ening, -eling: wand-ring, o-pning
      {"wandering", {2, 3}}, {"wondering", {2, 3}}, {"whispering", {2, 3}}, {"gathering", {2, 3}},
      {"gatherings", {2, 3}}, {"glittering", {2, 3}}, {"shimmering", {2, 3}},
      {"remembering", {3, 4}}, {"offering", {2, 3}}, {"reverence", {2, 3}}, {"deference", {2, 3}},
      {"inference", {2, 3}}, {"suffering", {2, 3}}, {"covering", {2, 3}}, {"flickering", {2, 3}},
      {"lingering", {2, 3}}, {"entering", {2, 3}}, {"listening", {2, 3}}, {"happening", {2, 3}},
      {"opening", {2, 3}}, {"awakening", {3, 4}}, {"glistening", {2, 3}}, {"traveling", {2, 3}},
      {"traveler", {2, 3}}, {"bachelor", {2, 3}}, {"chancellor", {2, 3}}, {"counselor", {2, 3}},
      {"evening", {2, 3}},
      // -ily, -ual, -ually, -ically
      {"family", {2, 3}}, {"families", {2, 3}}, {"easily", {2, 3}}, {"actual", {2, 3}},
      {"actually", {2, 3, 4}}, {"usual", {2, 3}}, {"usually", {3, 4}}, {"casual", {2, 3}},
      {"casualty", {3, 4}}, {"annual", {2, 3}}, {"annually", {3, 4}}, {"manual", {2, 3}},
      {"visual", {2, 3}}, {"mutual", {2, 3}}, {"ritual", {2, 3}}, {"gradual", {2, 3}},
      {"gradually", {3, 4}}, {"individual", {4, 5}}, {"intellectual", {4, 5}},
      {"spiritual", {3, 4}}, {"eventually", {4, 5}}, {"accidentally", {4, 5}},
      {"incidentally", {4, 5}}, {"naturally", {3, 4}}, {"natural", {2, 3}}, {"especially", {3, 4}},
      {"literally", {3, 4}}, {"personally", {3, 4}}, {"generally", {3, 4}}, {"basically", {3, 4}},
      {"practically", {3, 4}}, {"logically", {3, 4}}, {"physically", {3, 4}},
      {"definitely", {3, 4}}, {"immediately", {4, 5}}, {"particular", {3, 4}},
      {"particularly", {4, 5}},
      // -nal: na-tion-al, nash-nal
      {"personal", {2, 3}}, {"national", {2, 3}}, {"criminal", {2, 3}}, {"original", {3, 4}},
      {"professional", {3, 4}}, {"traditional", {3, 4}}, {"emotional", {3, 4}},
      // ia, ie, io: a glide or a syllable
      {"forte", {1, 2}}, {"brilliant", {2, 3}}, {"genius", {2, 3}}, {"alien", {2, 3}},
      {"piano", {2, 3}}, {"diamond", {2, 3}}, {"diaper", {2, 3}}, {"vacuum", {2, 3}},
      {"ingredient", {3, 4}}, {"foliage", {2, 3}}, {"pianist", {2, 3}}, {"quinoa", {2, 3}},
      // a vowel of the middle said or left out: cam-ra, choc-late
      {"camera", {2, 3}}, {"cameras", {2, 3}}, {"chocolate", {2, 3}}, {"chocolates", {2, 3}},
      {"different", {2, 3}}, {"difference", {2, 3}}, {"differences", {3, 4}},
      {"differently", {3, 4}}, {"general", {2, 3}}, {"several", {2, 3}}, {"favorite", {2, 3}},
      {"favorites", {2, 3}}, {"separate", {2, 3}}, {"separately", {3, 4}}, {"desperate", {2, 3}},
      {"desperately", {3, 4}}, {"corporate", {2, 3}}, {"deliberate", {3, 4}},
      {"deliberately", {4, 5}}, {"considerate", {3, 4}}, {"elaborate", {3, 4}},
      {"temperature", {3, 4}}, {"temperatures", {3, 4}}, {"temperament", {3, 4}},
      {"interesting", {3, 4}}, {"interest", {2, 3}}, {"interests", {2, 3}}, {"interested", {3, 4}},
      {"mayonnaise", {2, 3}}, {"caramel", {2, 3}}, {"restaurant", {2, 3}}, {"restaurants", {2, 3}},
      {"average", {2, 3}}, {"beverage", {2, 3}}, {"coverage", {2, 3}}, {"federal", {2, 3}},
      {"liberal", {2, 3}}, {"mineral", {2, 3}}, {"minerals", {2, 3}}, {"numeral", {2, 3}},
      {"funeral", {2, 3}}, {"literature", {3, 4}}, {"miniature", {3, 4}}, {"opera", {2, 3}},
      {"operas", {2, 3}}, {"emerald", {2, 3}}, {"emeralds", {2, 3}}, {"conference", {2, 3}},
      {"reference", {2, 3}}, {"preference", {2, 3}}, {"preferences", {3, 4}}, {"aspirin", {2, 3}},
      {"veteran", {2, 3}}, {"veterans", {2, 3}}, {"catholic", {2, 3}}, {"decorative", {3, 4}},
      {"operative", {3, 4}}, {"cooperative", {4, 5}}, {"generative", {3, 4}}, {"devilish", {2, 3}},
      {"generous", {2, 3}}, {"numerous", {2, 3}}, {"dangerous", {2, 3}}, {"prosperous", {2, 3}},
      {"marvelous", {2, 3}},
      // more of the same shapes: vir-chwus, jan-wair-ee, op-shnal, lis-ner, vie-ble,
      // con-vee-nee-ent; words the rules must leave alone (con-tin-yoo-us, in-floo-ence)
      {"virtuous", {2, 3}}, {"presumptuous", {3, 4}}, {"impetuous", {3, 4}},
      {"january", {3, 4}}, {"sanctuary", {3, 4}}, {"continuous", {4}}, {"ambiguous", {4}},
      {"influence", {3}}, {"optional", {2, 3}}, {"fictional", {2, 3}}, {"exceptional", {3, 4}},
      {"marginal", {2, 3}}, {"arsenal", {2, 3}}, {"liberally", {3, 4}}, {"softener", {2, 3}},
      {"listener", {2, 3}}, {"shoveling", {2, 3}}, {"crackling", {2, 3}}, {"admirer", {3, 4}},
      {"viable", {2, 3}}, {"pliable", {2, 3}}, {"convenient", {3, 4}}, {"convenience", {3, 4}},
      {"resilient", {3, 4}}, {"genial", {2, 3}}, {"million", {2}}, {"companion", {3}},
      {"gruel", {1, 2}}, {"surreal", {2, 3}}, {"ideally", {3, 4}}, {"nauseous", {2, 3}},
      {"verbiage", {2, 3}}, {"poinsettia", {3, 4}}, {"circumference", {3, 4}},
      {"uninteresting", {4, 5}},
      // mag-nole-ya or mag-no-lee-a, dik-shun-air-ee or dik-shnair-ee, it-ra-tiv; the ia of
      // insomnia, media and anemia and the ie of audience a syllable only
      {"magnolia", {3, 4}}, {"pneumonia", {3, 4}}, {"ammonia", {3, 4}}, {"begonia", {3, 4}},
      {"dahlia", {2, 3}}, {"gardenia", {3, 4}}, {"regalia", {3, 4}}, {"paraphernalia", {5, 6}},
      {"memorabilia", {5, 6}}, {"rebellious", {3, 4}}, {"insomnia", {4}}, {"anemia", {4}},
      {"audience", {3}}, {"experience", {4}}, {"obedient", {4}}, {"confectionery", {4, 5}},
      {"iterative", {3, 4}}, {"azalea", {3, 4}}, {"zinnia", {2, 3}}, {"media", {3}},
      {"nostalgia", {3, 4}}, {"galleon", {2, 3}}, {"chameleon", {3, 4}}, {"linoleum", {3, 4}},
      {"petroleum", {3, 4}}, {"invaluable", {4, 5}}, {"jaguar", {2, 3}}, {"fluoride", {2, 3}},
      {"fluorine", {2, 3}}, {"fluorescent", {3, 4}}, {"transient", {2, 3}}, {"prescient", {2, 3}},
      {"cordial", {2, 3}}, {"menial", {2, 3}}, {"mania", {3}}, {"trivia", {3}},
      // a written vowel pair run together or not: doob-yus, co-lone-yal, in-sip-yent, am-byent,
      // ko-lee-jul; am-bro-zhee-a, ko-lee-jee-it, in-ses-choo-us, het-er-o-jee-nee-us; and in
      // a form of a dictionary word, bril-yan-see, con-jeen-ya-lee (never con-jeen-ylee); one
      // way: A-zhuh, PER-zhuh, ob-liv-ee-us
      {"dubious", {2, 3}}, {"colonial", {3, 4}}, {"ceremonial", {4, 5}},
      {"testimonial", {4, 5}}, {"incipient", {3, 4}}, {"ambient", {2, 3}}, {"filial", {2, 3}},
      {"convivial", {3, 4}}, {"trivial", {2, 3}}, {"collegial", {3, 4}}, {"collegiate", {3, 4}},
      {"ambrosia", {3, 4}}, {"amnesia", {3, 4}}, {"incestuous", {3, 4}},
      {"heterogeneous", {5, 6}}, {"brilliancy", {3, 4}}, {"congenially", {4, 5}},
      {"asia", {2}}, {"persia", {2}}, {"oblivious", {4}},
      // vizh-wa-lize or vizh-oo-a-lize, hi-ro-glyph or hi-er-o-glyph, thee-a-rist or theer-ist,
      // as-so-sha-tiv or as-so-shee-a-tiv, cor-ja-lee or cor-dee-a-lee, ob-see-kwyus, sin-wus or
      // sin-yoo-us; pi-rit
      {"visualize", {3, 4}}, {"hieroglyph", {3, 4}}, {"theorist", {2, 3}},
      {"associative", {4, 5}}, {"initiative", {4, 5}}, {"cordially", {3, 4}},
      {"obsequious", {3, 4}}, {"pirate", {2}}, {"sinuous", {2, 3}},
      // rea-son-a-ble or reas-na-ble, ques-chun-a-ble or ques-chna-ble; ac-choo-air-ee
      {"reasonably", {3, 4}}, {"fashionably", {3, 4}}, {"personable", {3, 4}},
      {"questionable", {3, 4}}, {"unreasonable", {4, 5}}, {"impressionable", {4, 5}},
      {"abominable", {4, 5}}, {"imaginable", {4, 5}}, {"unimaginable", {5, 6}},
      {"actuary", {3, 4}}, {"missionary", {3, 4}}, {"revolutionary", {5, 6}}, {"bullion", {2, 3}},
      {"cartilage", {2, 3}}, {"omelet", {2, 3}}, {"preponderance", {3, 4}},
      {"hierarchical", {4, 5}}, {"sovereign", {2, 3}}, {"cultural", {2, 3}},
      {"agricultural", {4, 5}}, {"camaraderie", {4, 5}}, {"toward", {1, 2}}, {"realm", {1}},
      {"lyrical", {3}}, {"miracle", {3}}, {"liability", {5}}, {"scientific", {4}},
      // the -ed of an adjective said or not (a bless-ed day, it blessed them); one way only
      {"blessed", {1, 2}}, {"cursed", {1, 2}}, {"winged", {1, 2}}, {"dogged", {1, 2}},
      {"learned", {1, 2}}, {"aged", {1, 2}}, {"beloved", {2, 3}}, {"crooked", {2}},
      {"wicked", {2}}, {"naked", {2}}, {"sacred", {2}}, {"fireflies", {2, 3}},
      {"gradient", {3}}, {"ordeal", {2, 3}}, {"desirous", {3, 4}},
      {"temperamentally", {5, 6}}, {"maddening", {2, 3}}, {"loitering", {2, 3}},
      // the -ling of a verb in -le, crack-ling or crack-el-ing; other words in -ling one way
      {"trembling", {2, 3}}, {"wrestling", {2, 3}}, {"gurgling", {2, 3}}, {"dazzling", {2, 3}},
      {"sibling", {2}}, {"duckling", {2}}, {"sapling", {2}}, {"seedling", {2}}, {"inkling", {2}},
      // -ally as the adjective said with -ly, or shorter: e-mo-shun-al-ly or e-mosh-na-ly,
      // vizh-oo-a-ly, fine-lee, i-nish-lee; -al adverbs said one way only
      {"emotionally", {4, 5}}, {"visually", {3, 4}}, {"finally", {2, 3}},
      {"anatomically", {5, 6}}, {"principally", {3, 4}}, {"chemically", {3, 4}},
      {"initially", {3, 4}}, {"officially", {3, 4}}, {"totally", {3}}, {"mentally", {3}},
      {"legally", {3}}, {"orally", {3}}, {"vitally", {3}}, {"fatally", {3}}, {"locally", {3}},
      {"formally", {3}},
      // -cially and -tially in everyday use, croo-shuh-lee or croosh-lee; rarer ones one way
      {"crucially", {2, 3}}, {"commercially", {3, 4}}, {"essentially", {3, 4}},
      {"financially", {3, 4}}, {"superficially", {4, 5}}, {"socially", {3}},
      {"judicially", {4}}, {"provincially", {4}},
      // -ically as -ik-lee; real and ideal at a word's head in one syllable or two (reel-ize,
      // ree-a-lize); -iar as -yer or -ee-er; the m of -ism a syllable; and words said two ways
      // that no rule covers (thee-ter, hid-yus, poiz-nus, unk-chus)
      {"ethically", {3, 4}}, {"metrically", {3, 4}}, {"familiar", {3, 4}},
      {"peculiar", {3, 4}}, {"realize", {2, 3}}, {"realized", {2, 3}}, {"realizes", {3, 4}},
      {"realizing", {3, 4}}, {"realism", {3, 4}}, {"realistic", {3, 4}},
      {"realization", {4, 5}}, {"idealist", {3, 4}}, {"theater", {2, 3}}, {"theatre", {2, 3}},
      {"hideous", {2, 3}}, {"hideously", {3, 4}}, {"poisonous", {2, 3}}, {"cruelest", {2, 3}},
      {"unctuous", {2, 3}}, {"billiard", {2}}, {"billiards", {2}},
      // the -ler of a verb in -le as the -ling is (tod-ler, tod-el-er); other -lers one way
      {"cobbler", {2, 3}}, {"peddler", {2, 3}}, {"toddler", {2, 3}}, {"toddling", {2, 3}},
      {"antler", {2}}, {"butler", {2}},
      // -nate after sh or ch, pash-nit or pash-un-it; not after other consonants
      {"affectionate", {3, 4}}, {"fortunate", {2, 3}}, {"unfortunately", {4, 5}},
      {"dispassionate", {3, 4}}, {"coordinate", {4}}, {"obstinate", {3}},
      // -nous after t, d, v, z or s, rav-nus or rav-en-us; not after m or l, nor -ness
      {"ravenous", {2, 3}}, {"mutinous", {2, 3}}, {"treasonous", {2, 3}},
      {"mountainous", {2, 3}}, {"gelatinous", {3, 4}}, {"ominous", {3}}, {"luminous", {3}},
      {"villainous", {3}}, {"brazenness", {3}},
      // -iary after sh, ju-dish-er-ee or ju-dish-ee-er-ee
      {"judiciary", {4, 5}}, {"fiduciary", {4, 5}}, {"evidentiary", {5, 6}},
      // -ier of a noun, cort-yer or cor-tee-er; comparatives and -ier after r one way
      {"courtier", {2, 3}}, {"clothier", {2, 3}}, {"glazier", {2, 3}}, {"barrier", {3}},
      {"carrier", {3}}, {"copier", {3}}, {"easier", {3}}, {"dynamically", {4, 5}},
      // the -en of a verb left out before -ing after a stop or fricative, coarse-ning; the e
      // of ue before l said, doo-el-ing; -dial's a said, sun-dye-al; not clue-less, bargaining
      {"coarsening", {2, 3}}, {"dueling", {2, 3}}, {"fueling", {2, 3}}, {"sundial", {2, 3}},
      {"mistrial", {2, 3}}, {"clueless", {2}}, {"truelove", {2}}, {"bargaining", {3}},
      // the -ly of a noun in -le the dictionary lacks, bris-lee or bris-el-ee, also where the
      // letters before the -ly spell a word (pimp, tick); an -ably adverb one way, dur-a-blee
      {"bristly", {2, 3}}, {"wrinkly", {2, 3}}, {"pimply", {2, 3}}, {"tickly", {2, 3}},
      {"jingly", {2, 3}}, {"freckly", {2, 3}}, {"durably", {3}},
      // and so the dictionary's -ly words of such nouns and verbs, gig-lee or gig-el-ee; not
      // sick-lee, kind-lee, hum-blee, re-as-sem-blee
      {"giggly", {2, 3}}, {"drizzly", {2, 3}}, {"trembly", {2, 3}}, {"sickly", {2}},
      {"kindly", {2}}, {"humbly", {2}}, {"reassembly", {4}},
      // -ence, -ency as the -ent word is said, lee-nee-ence or leen-yence; kur-en-see, never
      // kurn-see, though the dictionary says current as one syllable
      {"lenience", {2, 3}}, {"leniency", {3, 4}}, {"salience", {2, 3}}, {"transience", {2, 3}},
      {"currency", {3}}, {"patience", {2}},
      // un- before an -ed adjective said with its -ed or without (un-lern-ed); other pasts one way
      {"unlearned", {2, 3}}, {"uncursed", {2, 3}}, {"unkissed", {2}}, {"unmourned", {2}},
      // the vowel the spelling writes before the N of a last -er or -ing put back, white-ner or
      // whi-ten-er (not in biz-ness, light-ning); -el-ing with the dictionary's stressed -ing
      {"whitener", {2, 3}}, {"scrivener", {2, 3}}, {"unreasoning", {3, 4}}, {"business", {2}},
      {"lightning", {2}}, {"snorkeling", {2, 3}}, {"modelling", {2, 3}},
      // -uality after sh or ch as -ual is, sek-shwal-i-tee; not after d, doo-al-i-tee
      {"sexuality", {4, 5}}, {"actuality", {4, 5}}, {"individuality", {6, 7}},
      {"duality", {4}},
      // the dictionary's AH0 R before -ing and its -able with a stressed a: splat-ring,
      // im-mezh-ra-ble as well
      {"splattering", {2, 3}}, {"immeasurable", {4, 5}},
      // the -le's syllable left out of an -ly the dictionary says with it, twink-lee; an -el
      // before -er and -ing as an -le is, grov-ler, yode-ler, lev-ling (not Levell's); an -ly
      // said every way its word is, marv-lus-lee, fright-ning-lee; -erer in three, loi-ter-er
      {"twinkly", {2, 3}}, {"wiggly", {2, 3}}, {"groveler", {2, 3}}, {"yodeler", {2, 3}},
      {"levelling", {2, 3}}, {"marvelously", {3, 4}}, {"frighteningly", {3, 4}},
      {"loiterer", {3}}, {"whisperer", {3}},
      // a written vowel pair run together or said apart: care-yun, ray-sho, in-tal-ee-o,
      // a-mee-lee-or-ate, a-pree-shee-a-ble, ho-mo-jeen-yus, in-di-vid-jwal-ism, i-dee-a-lize,
      // dool-ist;
      // once held one way, now two as well: glay-shee-er, mis-chee-vee-us, ow-ul; one way:
      // cry-teer-ee-un, pat-ee-o, port-fo-lee-o, de-teer-ee-or-ate, con-tem-po-ray-nee-us
      {"carrion", {2, 3}}, {"clarion", {2, 3}}, {"ratio", {2, 3}}, {"intaglio", {3, 4}},
      {"ameliorate", {4, 5}}, {"appreciable", {4, 5}}, {"negotiable", {4, 5}},
      {"homogeneous", {4, 5}}, {"individualism", {6, 7}}, {"mutualism", {4, 5}},
      {"idealize", {3, 4}}, {"glacier", {2, 3}}, {"mischievous", {3, 4}}, {"owl", {1, 2}},
      {"criterion", {4}}, {"patio", {3}}, {"portfolio", {4}}, {"deteriorate", {5}},
      {"duelist", {2, 3}}, {"contemporaneous", {6}},
      // the-o-lo-jun, de-men-sha, naw-zha, mal-ya-ble, ail-yen-ates, a-zale-yas, in-sen-dyer-ee,
      // sub-sid-yer-eez, ben-e-fish-er-ee, each said apart too; one way: in-ter-mee-dee-air-eez,
      // pay-lee-on-tol-o-jee
      {"theologian", {4, 5}}, {"dementia", {3, 4}}, {"nausea", {2, 3}}, {"malleable", {3, 4}},
      {"alienates", {3, 4}}, {"azaleas", {3, 4}}, {"incendiary", {4, 5}},
      {"subsidiaries", {4, 5}}, {"beneficiary", {5, 6}}, {"intermediaries", {6}},
      {"paleontology", {6}},
      // the vowel before the N of -ing left out after an unstressed syllable too, jet-ti-sning;
      // the vowel of -ary, -ery put back, com-ple-men-ta-ree; tem-prair-i-lee; grav-lee; a -ful
      // after two consonants keeps its vowel before -ly, boast-ful-lee; not documenting as
      // dok-yum-ning, nor necessarily as ne-ses-sair-i-lee
      {"jettisoning", {3, 4}}, {"complementary", {4, 5}}, {"baptistery", {3, 4}},
      {"temporarily", {4, 5}}, {"gravelly", {2, 3}}, {"boastfully", {3}},
      {"documenting", {4}}, {"necessarily", {5}},
      // op-rat-ing, sep-rat-ing, post-op-ra-tiv, ko-in-si-dent-lee; never kwop-rate, and the
      // -ic of ret-er-ik, lim-er-ik in three
      {"operating", {3, 4}}, {"separating", {3, 4}}, {"postoperative", {4, 5}},
      {"preoperative", {4, 5}}, {"coincidentally", {5, 6}}, {"cooperate", {3, 4}}, {"operate", {3}},
      {"rhetoric", {3}}, {"limerick", {3}}, {"finely", {2}},
      // an -ize or -ry said as its word is, car-mel-ize, cab-i-net-ree as well as cab-net-ree;
      // but com-pash-un-it-lee keeps its vowels
      {"caramelize", {3, 4}}, {"cabinetry", {3, 4}}, {"annualize", {3, 4}},
      {"compassionately", {5}},
      // an EY before ER and a vowel run together as well, lair-ing, mare-al
      {"layering", {2, 3}}, {"mayoral", {2, 3}},
      // barl-ing as well as bar-rel-ing, after a short vowel only (spy-ral-ing); a word made of
      // two said as its last word is, ul-tra-vy-let, o-ver-seers, but not mil-yun-air-eez
      {"barreling", {2, 3}}, {"imperiling", {3, 4}}, {"spiraling", {3}}, {"ultraviolet", {4, 5}},
      {"overseer", {3, 4}}, {"overseers", {3, 4}}, {"millionaires", {3}},
  };
  for (const auto& c : cases) {
    for (int count : c.said) EXPECT_TRUE(accepts(c.word, count)) << c.word << " as " << count;
    EXPECT_FALSE(accepts(c.word, *c.said.begin() - 1)) << c.word << " as one less";
    EXPECT_FALSE(accepts(c.word, *c.said.rbegin() + 1)) << c.word << " as one more";
  }
  // The line of the complaint: five as most people say it.
  EXPECT_EQ(prosody.lineSyllables("every quiet night", 5), 5);
  EXPECT_EQ(prosody.lineSyllables("every quiet night", 6), 6);
}

// Contractions and names with apostrophes: looked up as written first ("who're" is not
// "whore"); those the dictionary lacks by the clitic's rule, counted by hand.
TEST_F(ShippedProsodyTest, ContractionsCountAsTheyAreSaid) {
  const struct {
    const char* word;
    int syllables;
    WordSource source;
  } cases[] = {
      {"who're", 2, WordSource::Dictionary},   {"there'd", 1, WordSource::Dictionary},
      {"o'hare", 2, WordSource::Dictionary},   {"couldn't", 2, WordSource::Dictionary},
      {"wouldn't", 2, WordSource::Dictionary}, {"doesn't", 2, WordSource::Dictionary},
      {"shouldn't", 2, WordSource::Dictionary}, {"wasn't", 2, WordSource::Dictionary},
      {"'tis", 1, WordSource::Dictionary},     {"o'clock", 2, WordSource::Dictionary},
      {"y'all", 1, WordSource::Dictionary},    {"ma'am", 1, WordSource::Dictionary},
      {"d'angelo", 4, WordSource::Dictionary},
      {"Who\u2019re", 2, WordSource::Dictionary},  // the typographic apostrophe
      {"moon'll", 2, WordSource::Derived},     // moon-'ll: after a consonant, a syllable
      {"wind'll", 2, WordSource::Derived},
      {"tree'd", 1, WordSource::Derived},      // after a vowel, 'd is a D
      {"snow'd", 1, WordSource::Derived},
      {"rain've", 2, WordSource::Derived},     // rain-'ve
      {"O'Rowan", 3, WordSource::Derived},     // O-ROW-an
      {"ev'ry", 2, WordSource::Derived},       // a vowel left out: the shorter reading
      {"heav'n", 1, WordSource::Derived},      // heaven less a syllable
      {"pow'r", 1, WordSource::Derived},
      {"flow'r", 1, WordSource::Derived},
      {"wand'ring", 2, WordSource::Derived},
      {"glitt'ring", 2, WordSource::Derived},
      {"o'er", 1, WordSource::Derived},
      {"e'er", 1, WordSource::Derived},
  };
  for (const auto& c : cases) {
    const std::string word = spokenWords(c.word).at(0);
    EXPECT_TRUE(accepts(word, c.syllables)) << c.word;
    EXPECT_EQ(prosody.readings(word).source, c.source) << c.word;
  }
  EXPECT_EQ(counts("sky're"), (std::set<int>{1, 2}));  // sky're and sky-er, as we're and who're
  EXPECT_EQ(prosody.readings("moon'll").note, "moon + 'll");
}

// Contractions the dictionary lacks, each with every count it is said with and no other, by hand.
TEST_F(ShippedProsodyTest, ContractionsTheDictionaryLacksCountEveryWayTheyAreSaid) {
  const struct {
    const char* word;
    std::set<int> said;
  } cases[] = {
      {"glowin'", {2}},       {"driftin'", {2}},     {"mornin'", {2}},  // -in' for -ing
      {"an'", {1}},                                                    // and
      {"e'en", {1}},          {"o'erflow", {2}},     {"o'erhead", {2}},  // a V left out
      {"howe'er", {2}},       {"whate'er", {2}},     {"where'er", {2}},
      {"stol'n", {1}},                                          // a vowel left out, not stol + 'n
      {"sky'll", {1, 2}},     {"tree'll", {1, 2}},  // after a stressed vowel, skyll or sky-ul
      {"snow've", {1, 2}},    {"wind'll", {2}},     {"daren't", {1, 2}},  // dairnt, dare-ent
      {"y'hear", {2}},                                           // yuh-hear
      {"salt'n'pepper", {4}}, {"fish'n'chips", {3}},             // salt-n-pep-per
      {"d'alberto", {3, 4}},                                     // dal-ber-to, dee-al-ber-to
      // The dictionary's own reading already joins the sounds either side of the apostrophe
      // (chock-lit, ev-ry-thing, biz-ness): nothing more is left out. Where it does not, the
      // vowel goes (forch-nit-lee; the silent e of absolutely was never said).
      {"choc'late", {2}},     {"ev'rything", {3}},   {"bus'ness", {2}},
      {"basic'lly", {3}},     {"absolut'ly", {4}},   {"fort'nately", {3}},
      {"th'eternal", {3}},    {"th'abyss", {2}},     {"th'wing", {1, 2}},  // the, before a vowel DH
      {"M'Intosh", {3}},      {"m'alister", {4}},    // M' for Mc: mac-in-tosh
      {"o'erleap", {2}},      {"o'erdarkened", {3}},  // o'er then a word the dictionary holds
      {"D'Espalier", {3, 4, 5}},  // des-pal-yer, dee-es-pal-yer, des-pal-i-er, dee-es-pal-i-er
  };
  for (const auto& c : cases) {
    const std::vector<std::string> words = spokenWords(c.word);
    ASSERT_EQ(words.size(), 1u) << c.word;
    EXPECT_EQ(counts(words[0]), c.said) << c.word;
    EXPECT_NE(prosody.readings(words[0]).source, WordSource::Guessed) << c.word;
  }
  // The apostrophe of an -in' stays on the word, in a line and after a closing quote.
  EXPECT_EQ(spokenWords("'glowin' home'"), (std::vector<std::string>{"glowin'", "home"}));
  EXPECT_EQ(spokenWords("it's 'goin''"), (std::vector<std::string>{"it's", "goin'"}));
  EXPECT_EQ(prosody.lineSyllables("glowin' embers", 4), 4);
  EXPECT_EQ(prosody.readings("glowin'").note, "glowing with a consonant left out");
  EXPECT_EQ(prosody.readings("o'erflow").note, "overflow with a consonant left out");
  EXPECT_EQ(prosody.readings("th'abyss").note, "Th' + abyss");
  EXPECT_EQ(prosody.readings("M'Intosh").note, "mcintosh written M'");
  EXPECT_EQ(prosody.lineSyllables("th'eternal choc'late", 5), 5);
  EXPECT_EQ(prosody.readings("o'erleap").note, "o'er + leap");
}

// A first letter left out and an apostrophe before it: the h of a word ('ouse, 'appen) or its
// unstressed first vowel ('nough, 'lectric), by hand; a name that would leave more syllables
// than the rest spells is not taken for the word ('bare is bare, not Abare less its a).
TEST_F(ShippedProsodyTest, AWordWithItsFirstLetterLeftOutIsTheWordLessThatSound) {
  const struct {
    const char* word;
    std::set<int> said;
  } cases[] = {
      {"'ouse", {1}}, {"'appen", {2}}, {"'orrible", {3}}, {"'nough", {1}},
      {"'lectric", {2}}, {"'rithmetic", {3}}, {"'bare", {1}},
  };
  for (const auto& c : cases) EXPECT_EQ(counts(c.word), c.said) << c.word;
  EXPECT_EQ(prosody.readings("'nough").note, "enough with its first letter left out");
  // In a line the apostrophe before a word the dictionary lacks stays on it; before a word it
  // holds it may open a quote, and the word is the dictionary's (Ave two, not have).
  EXPECT_EQ(prosody.lineSyllables("'lectric light", 3), 3);
  EXPECT_EQ(prosody.lineSyllables("\u2019nough said", 2), 2);
  EXPECT_EQ(prosody.lineSyllables("'Ave Maria'", 5), 5);
  EXPECT_EQ(prosody.lineSyllables("he said 'rithmetic", 5), 5);
  EXPECT_TRUE(prosody.rhymes("and that is 'nough", "the sea is rough"));
}

// A pronouncer that knows a few made-up words and says every other word in one syllable; it keeps
// the words it was asked for.
class MadeUpPronouncer : public Pronouncer {
 public:
  Pronunciation pronounce(std::string_view word) override {
    asked.emplace_back(word);
    if (word == "Zorvelle") return {2, "eh l"};
    if (word == "Zarfire") return {3, "ay er"};       // zar-fi-er
    if (word == "Zowerly") return {3, "aw er l iy"};  // zow-er-ly
    if (word == "Tamquiet") return {3, "ay ah t"};    // tam-qui-et
    if (word == "Zallery") return {3, "ae l er iy"};   // zal-er-y
    if (word == "Quopening") return {3, "ow p ah n ah ng"};  // quo-pen-ing
    if (word == "Zandrel") return {2, "ae n d r ah l"};  // zan-drel
    if (word == "Zemollient") return {4, "aa l iy ah n t"};  // ze-mol-li-ent
    if (word == "Zoradient") return {4, "ey d iy ah n t"};   // zo-ra-di-ent
    if (word == "Zarstinctual") return {4, "ih ng k ch uw ah l"};
    if (word == "Velient") return {2, "iy l y ah n t"};      // veel-yent
    return {1, ""};
  }
  std::vector<std::string> asked;
};

// The shipped dictionary with the made-up words said by MadeUpPronouncer.
class GuessingProsodyTest : public ShippedProsodyTest {
 protected:
  MadeUpPronouncer made;
  Prosody guessing{*dictionary, made};
};

// A name after O', D' or L', or after B', M' or N' before a consonant: the letter's sounds (by
// hand: O' a syllable, D' a D or a syllable "dee", L' an L, N' an N or a syllable "en") before
// the name found as any word is, held, derived or said by the speech library; no other letter and
// no N' before a vowel is taken for such a prefix.
TEST_F(GuessingProsodyTest, ANameAfterALetterAndApostropheIsTheNameAndTheLettersSounds) {
  const struct {
    const char* word;
    std::set<int> said;
    WordSource source;
    const char* note;
  } cases[] = {
      {"O'Zorvelle", {3}, WordSource::Guessed, "O' + zorvelle"},
      {"D'Zorvelle", {2, 3}, WordSource::Guessed, "D' + zorvelle"},
      {"L'Zorvelle", {2}, WordSource::Guessed, "L' + zorvelle"},
      {"N'Drake", {1, 2}, WordSource::Derived, "N' + drake"},   // n-drake, en-drake
      {"b'grant", {1, 2}, WordSource::Derived, "B' + grant"},
      {"O'Rowans", {3}, WordSource::Derived, "O' + rowans"},    // a plural of a held name
  };
  for (const auto& c : cases) {
    const WordReadings& found = guessing.readings(c.word);
    std::set<int> counts;
    for (const Pronunciation& p : found.readings) counts.insert(p.syllables);
    EXPECT_EQ(counts, c.said) << c.word;
    EXPECT_EQ(found.source, c.source) << c.word;
    EXPECT_EQ(found.note, c.note) << c.word;
  }
  EXPECT_EQ(guessing.readings("O'Zorvelle").readings.front().rhyme, "eh l");
  EXPECT_EQ(made.asked, (std::vector<std::string>{"Zorvelle"}));
  for (const char* whole : {"C'Zorvelle", "N'Avaro", "O'Zo"}) {
    EXPECT_EQ(guessing.readings(whole).source, WordSource::Guessed) << whole;
    EXPECT_EQ(made.asked.back(), whole);
  }
}

// A guessed word with AY or AW before ER is said with them as one syllable as well, as the
// dictionary's "fire" and "flower" are (by hand: zar-fire, zowr-ly); AY before another vowel is
// not ("quiet" is two).
TEST_F(GuessingProsodyTest, AGuessedFireVowelIsOneSyllableOrTwo) {
  const struct {
    const char* word;
    std::vector<Pronunciation> said;
  } cases[] = {
      {"Zarfire", {{3, "ay er"}, {2, "ay r"}}},
      {"Zowerly", {{3, "aw er l iy"}, {2, "aw r l iy"}}},
      {"Tamquiet", {{3, "ay ah t"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(guessing.readings(c.word).readings, c.said) << c.word;
  }
  EXPECT_EQ(guessing.lineSyllables("Zarfire", 2), 2);
  EXPECT_EQ(guessing.lineSyllables("Zarfire", 3), 3);
  EXPECT_EQ(made.asked, (std::vector<std::string>{"Zarfire", "Zowerly", "Tamquiet"}));
}

// A guessed word is also said the shorter ways the dictionary's words are, from its stressed
// vowel on (by hand: zal-ry as memory is mem-ry, quope-ning as opening is ope-ning); a guess
// that no such way fits keeps its one reading. A written vowel pair that the guess says apart
// is run together as well (ze-mol-yent, zar-stink-chwal), not after d (zo-ra-di-ent), nor
// where the guess ran it together already (veel-yent).
TEST_F(GuessingProsodyTest, AGuessedWordIsSaidTheWaysTheDictionarysWordsAre) {
  const struct {
    const char* word;
    std::vector<Pronunciation> said;
  } cases[] = {
      {"Zallery", {{3, "ae l er iy"}, {2, "ae l r iy"}}},
      {"Quopening", {{3, "ow p ah n ah ng"}, {2, "ow p n ah ng"}}},
      {"Zandrel", {{2, "ae n d r ah l"}}},
      {"Zemollient", {{4, "aa l iy ah n t"}, {3, "aa l iy ah n t"}}},
      {"Zarstinctual", {{4, "ih ng k ch uw ah l"}, {3, "ih ng k ch ah l"}}},
      {"Zoradient", {{4, "ey d iy ah n t"}}},
      {"Velient", {{2, "iy l y ah n t"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(guessing.readings(c.word).readings, c.said) << c.word;
  }
  EXPECT_EQ(guessing.lineSyllables("Zallery", 2), 2);
  EXPECT_EQ(guessing.lineSyllables("Zallery", 4), 3);
}

// Possessives made of dictionary words, by the rule: 's is a syllable of its own only after the
// sounds S Z SH ZH CH JH (siege, bus, garage), and a plural's s' adds nothing.
TEST_F(ShippedProsodyTest, MadePossessivesAddASyllableOnlyAfterASibilant) {
  const struct {
    const char* word;
    int syllables;
  } cases[] = {
      {"siege's", 2},     {"bus's", 2},       {"garage's", 3},  {"fox's", 2},
      {"rose's", 2},      {"bridge's", 2},    {"marsh's", 2},   {"wren's", 1},
      {"moth's", 1},      {"heron's", 2},     {"sparrow's", 2}, {"willow's", 2},
      {"meadowlark's", 3}, {"chickadee's", 3}, {"bluebird's", 2}, {"scarecrow's", 2},
      {"cats'", 1},       {"foxes'", 2},      {"snowlight's", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(counts(c.word), std::set<int>{c.syllables}) << c.word;
  }
  const WordReadings siege = prosody.readings("siege's");
  EXPECT_EQ(siege.source, WordSource::Derived);
  EXPECT_EQ(siege.note, "possessive of siege");
  EXPECT_EQ(siege.readings, (std::vector<Pronunciation>{{2, "iy jh ah z"}}));
}

// Endings that make an adjective or adverb of a dictionary word the dictionary lacks: -ous, -able
// and -al a syllable each, the stem's last ER also said as R before them (clam-or-us, clam-rus)
// and a syllabic -le said or not, as before -ing (trem-blus, trem-bel-us);
// -ally after -ic with its a said or not (kos-mi-ka-lee, kos-mik-lee); and un-, in-, im-, dis-,
// mis- and non- before a dictionary word or a form of one, a syllable before the word's own
// readings. Counts by those rules.
TEST_F(ShippedProsodyTest, AdjectiveEndingsAndPrefixesCountByRule) {
  const struct {
    const char* word;
    std::set<int> syllables;
    const char* note;
  } cases[] = {
      {"clamorous", {2, 3}, "-ous form of clamor"},
      {"slumberous", {2, 3}, "-ous form of slumber"},
      {"venturous", {2, 3}, "-ous form of venture"},  // the e dropped
      {"tremblous", {2, 3}, "-ous form of tremble"},  // the -le's syllable said or not
      {"conquerable", {3, 4}, "-able form of conquer"},
      {"sufferable", {3, 4}, "-able form of suffer"},
      {"postural", {2, 3}, "-al form of posture"},
      {"cosmically", {3, 4}, "-ally form of cosmic"},
      {"laconically", {4, 5}, "-ally form of laconic"},
      {"immoderate", {3, 4}, "im + moderate"},   // im-mod-rit, as moderate is said
      {"unremembered", {4}, "un + remembered"},  // a form of remember
      {"unlovely", {3}, "un + lovely"},
      {"unwintered", {3}, "un + wintered"},
  };
  for (const auto& c : cases) {
    const WordReadings found = prosody.readings(c.word);
    EXPECT_EQ(counts(c.word), c.syllables) << c.word;
    EXPECT_EQ(found.source, WordSource::Derived) << c.word;
    EXPECT_EQ(found.note, c.note) << c.word;
  }
  // The stressed vowel of the stem is the rhyme's, not a stressed "ous" (clamor+ous); a compound
  // of two words comes before a prefix: mist+water, not mis- and a made "twater".
  EXPECT_TRUE(prosody.rhymes("clamorous", "glamorous"));
  EXPECT_EQ(prosody.readings("mistwater").note, "mist+water");
}

// Regular inflections of dictionary words the dictionary lacks, by the rules: -ed a syllable
// only after T or D; -ing, -er, -est, -less, -ful a syllable each; e-drop, y-to-i, doubling.
TEST_F(ShippedProsodyTest, RegularInflectionsCountByTheirEndings) {
  const struct {
    const char* word;
    int syllables;
    const char* note;
  } cases[] = {
      {"puddled", 2, "past of puddle"},     {"glimmered", 2, "past of glimmer"},
      {"rustled", 2, "past of rustle"},     {"mossed", 1, "past of moss"},
      {"quailed", 1, "past of quail"},      {"mooned", 1, "past of moon"},
      {"gladed", 2, "past of glade"},        {"blizzarded", 3, "past of blizzard"},
      {"sleeted", 2, "past of sleet"},      {"rainbowed", 2, "past of rainbow"},
      {"icicled", 3, "past of icicle"},     {"acorned", 2, "past of acorn"},
      {"rainbowing", 3, "-ing form of rainbow"}, {"petalless", 3, "-less form of petal"},
      {"blossomful", 3, "-ful form of blossom"}, {"mistier", 3, "-er form of misty"},
      {"thornier", 3, "-er form of thorny"}, {"frostiest", 3, "-est form of frosty"},
      // -y, a syllable, after a consonant (doubled: boggy), and the endings of a made -y word
      {"sleety", 2, "-y form of sleet"},     {"sleetier", 3, "-er form of sleety"},
      {"boggier", 3, "-er form of boggy"},   {"pebblier", 3, "-er form of pebbly"},
      {"reedier", 3, "-er form of reedy"},   {"ghostlier", 3, "-er form of ghostly"},
      {"duney", 2, "-y form of dune"},       {"glazey", 2, "-y form of glaze"},  // a silent e
      {"meadowy", 3, "-y form of meadow"},
  };
  for (const auto& c : cases) {
    const WordReadings found = prosody.readings(c.word);
    EXPECT_EQ(counts(c.word), std::set<int>{c.syllables}) << c.word;
    EXPECT_EQ(found.source, WordSource::Derived) << c.word;
    EXPECT_EQ(found.note, c.note) << c.word;
  }
}

// Closed compounds the dictionary lacks: the sum of their parts, by hand, and the rhyme of the
// last part.
TEST_F(ShippedProsodyTest, ClosedCompoundsAreTheSumOfTheirPartsAndRhymeAsTheLast) {
  const struct {
    const char* word;
    std::set<int> syllables;
    const char* note;
    const char* rhyme;  // of one reading
  } cases[] = {
      {"snowlight", {2}, "snow+light", "ay t"},
      {"moonwater", {3}, "moon+water", "ao t er"},
      {"rainlight", {2}, "rain+light", "ay t"},
      {"mistwood", {2}, "mist+wood", "uh d"},
      {"emberglow", {3}, "ember+glow", "ow"},
      {"thornlight", {2}, "thorn+light", "ay t"},
      {"cloudwater", {3}, "cloud+water", "ao t er"},
      {"seaglass", {2}, "sea+glass", "ae s"},
      {"leafsong", {2}, "leaf+song", "ao ng"},
      {"skyfire", {2, 3}, "sky+fire", "ay er"},  // fire as one syllable or two
      {"rainbowlight", {3}, "rainbow+light", "ay t"},
      {"stonelights", {2}, "stone+lights", "ay t s"},  // the last part a plural
      // a first part that takes no endings: a particle, an adjective whose only forms are -ly
      // or -est, a compass point
      {"underglow", {3}, "under+glow", "ow"},
      {"aftersnow", {3}, "after+snow", "ow"},
      {"anywhen", {3}, "any+when", "eh n"},
      {"everbloom", {3}, "ever+bloom", "uw m"},
      {"midsummerlight", {4}, "mid+summer+light", "ay t"},
      {"softlight", {2}, "soft+light", "ay t"},
      {"deadleaf", {2}, "dead+leaf", "iy f"},
      {"broadwing", {2}, "broad+wing", "ih ng"},
      {"westlight", {2}, "west+light", "ay t"},
      // a silent e inside the word: "homestyle" has four runs of vowel letters, two syllables
      {"homestyle", {2}, "home+style", "ay l"},
      {"stonewhale", {2}, "stone+whale", "ey l"},
      {"pinestyle", {2}, "pine+style", "ay l"},
  };
  for (const auto& c : cases) {
    const WordReadings found = prosody.readings(c.word);
    EXPECT_EQ(found.source, WordSource::Made) << c.word;
    EXPECT_EQ(found.note, c.note) << c.word;
    EXPECT_EQ(counts(c.word), c.syllables) << c.word;
    EXPECT_NE(std::find(found.readings.begin(), found.readings.end(),
                        Pronunciation{*c.syllables.rbegin(), c.rhyme}),
              found.readings.end())
        << c.word;
  }
}

// Rhymes, judged by ear: the same sounds from the last stressed vowel on, the reduced vowel of
// an unstressed syllable heard as one however the dictionary writes it, and a made or derived
// word rhyming as its last part or ending does.
TEST_F(ShippedProsodyTest, RhymesBetweenDictionaryWordsAndWithMadeWords) {
  const struct {
    const char* a;
    const char* b;
    bool rhyme;
  } cases[] = {
      // dictionary words
      {"hidden", "bidden", true},      {"mended", "tended", true},
      {"searches", "churches", true},  {"persuaded", "traded", true},
      {"roses", "noses", true},        {"mourner", "corner", true},
      {"email", "exhale", true},       {"backseats", "sweets", true},
      {"habit", "rabbit", true},       {"kitten", "mitten", true},
      {"fire", "higher", true},        {"every", "heavenly", false},
      {"hidden", "sudden", false},     {"night", "nine", false},
      {"mended", "mentioned", false},  {"corner", "coroner", false},
      // one sound that the dictionary writes two ways, and a later part's stress it leaves out
      {"hear", "fear", true},          {"poor", "tour", true},
      {"spire", "higher", true},       {"carry", "very", true},
      {"alien", "australian", true},   {"postdates", "matriculates", true},
      {"crone", "brimstone", true},    {"swear", "corsair", true},
      {"cobalt", "salt", true},        {"parties", "freeze", false},
      {"yokel", "bell", false},        {"statistics", "sticks", false},
      {"window", "throw", false},      {"hear", "hair", false},
      {"boss", "gloss", true},         {"dog", "frog", true},
      {"don", "dawn", false},
      // made and derived words with dictionary words
      {"snowlight", "night", true},    {"moonwater", "daughter", true},
      {"emberglow", "snow", true},     {"skyfire", "choir", true},
      {"rainlight", "bright", true},   {"thornlight", "delight", true},
      {"mistwood", "good", true},      {"seaglass", "class", true},
      {"stonelights", "nights", true}, {"leafsong", "along", true},
      {"puddled", "muddled", true},    {"glimmered", "shimmered", true},
      {"siege's", "besieges", true},   {"moon'll", "noon'll", true},
      {"hazed", "amazed", true},       {"snoozed", "cruised", true},
      {"hazed", "haste", false},
      {"snowlight", "snow", false},    {"moonwater", "moon", false},
      {"emberglow", "ember", false},   {"puddled", "puddle", false},
  };
  for (const auto& c : cases) EXPECT_EQ(prosody.rhymes(c.a, c.b), c.rhyme) << c.a << "/" << c.b;
}

// Words that only the speech library can say rhyme with dictionary words, both written in the
// dictionary's phones; and a line of derived words never loads the library.
TEST(InstalledProsodyTest, GuessedWordsRhymeWithDictionaryWordsAndDerivedOnesNeedNoGuess) {
  InstalledProsody installed{testing::patientSources()};
  Prosody& prosody = installed.prosody();
  EXPECT_EQ(prosody.lineSyllables("snowlight's moon'll glimmered", 6), 6);
  EXPECT_EQ(prosody.lineSyllables("ev'ry moonwater sleeted", 7), 7);
  EXPECT_FALSE(installed.speechLibraryLoaded());
  const struct {
    const char* a;
    const char* b;
    bool rhyme;
  } cases[] = {
      {"flooming", "blooming", true},  {"krellish", "relish", true},
      {"tarvel", "marvel", true},      {"flooming", "booming", true},
      {"krellish", "rally", false},    {"tarvel", "travel", false},
  };
  for (const auto& c : cases) EXPECT_EQ(prosody.rhymes(c.a, c.b), c.rhyme) << c.a << "/" << c.b;
  EXPECT_TRUE(installed.speechLibraryLoaded());
}

// Before -ly and -ness the -ed of a past is a syllable of its own whatever sound it follows, as
// in the dictionary's markedly, supposedly and preparedness: a-maz-ed-ly, not a-mazed-ly.
TEST_F(ShippedProsodyTest, APastBeforeLyOrNessSaysItsEd) {
  const struct {
    const char* word;
    int syllables;  // by hand
    const char* note;
  } cases[] = {
      {"amazedly", 4, "-ly form of amazed"},
      {"relievedly", 4, "-ly form of relieved"},
      {"composedness", 4, "-ness form of composed"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(counts(c.word), std::set<int>{c.syllables}) << c.word;
    EXPECT_EQ(prosody.readings(c.word).note, c.note) << c.word;
    EXPECT_FALSE(accepts(c.word, c.syllables - 1)) << c.word;
  }
}

TEST_F(ShippedProsodyTest, NamesAndChanceSplitsAreNotTakenForCompounds) {
  // A name is written with a capital; a split into rare headwords ("catt+ails") is refused.
  EXPECT_FALSE(derive(*dictionary, "Persephone"));
  EXPECT_FALSE(derive(*dictionary, "Marisol"));
  EXPECT_NE(derive(*dictionary, "cattails")->note, "catt+ails");
  // Nor is a word in -ian a compound of a name Ian (ruf-ee-an, not ruff and Ian).
  EXPECT_FALSE(derive(*dictionary, "ruffian"));
  // Nor is a made-up name in small letters whose last part the dictionary holds as a name only,
  // when that part ends in a, i or o or the parts meet in two vowel letters (mo-re-li-na, four,
  // not more+lina); after a particle the split stands.
  for (const char* name : {"morelina", "ravelina", "rosaelle"}) {
    EXPECT_FALSE(derive(*dictionary, name)) << name;
  }
  EXPECT_EQ(derive(*dictionary, "multimedia")->note, "multi+media");
  EXPECT_EQ(derive(*dictionary, "thereupon")->note, "there+upon");
}

// The spelling rules on a dictionary of a few words written here.
TEST(DeriveTest, SpellingRulesFindTheStemAndTheEndingsSound) {
  const PronouncingDictionary dictionary{
      "magical M AE1 JH IH0 K AH0 L\n"
      "cool K UW1 L\n"
      "gentle JH EH1 N T AH0 L\n"
      "cite S AY1 T\n"
      "cit S IH1 T\n"
      "hop HH AA1 P\n"
      "hope HH OW1 P\n"
      "happy HH AE1 P IY0\n"
      "tumble T AH1 M B AH0 L\n"
      "need N IY1 D\n"
      "needles N IY1 D AH0 L Z\n"
      "bus B AH1 S\n"
      "beautiful B Y UW1 T AH0 F AH0 L\n"};
  const auto syllables = [&dictionary](const char* word) {
    std::set<std::size_t> out;
    const std::optional<Derivation> found = derive(dictionary, word);
    if (!found) return out;
    for (const Phones& r : found->readings) {
      out.insert(static_cast<std::size_t>(std::count_if(r.begin(), r.end(), isVowel)));
    }
    return out;
  };
  const struct {
    const char* word;
    std::set<std::size_t> syllables;
    const char* note;
  } cases[] = {
      {"magically", {3, 4}, "-ly form of magical"},  // ma-gic-ly, ma-gic-al-ly
      {"coolly", {2}, "-ly form of cool"},           // one L
      {"gently", {2}, "-ly form of gentle"},         // the -ly in place of -le
      {"citing", {2}, "-ing form of cite"},          // the e dropped, not "cit"
      {"hopping", {2}, "-ing form of hop"},          // the consonant doubled
      {"hoped", {1}, "past of hope"},
      {"happiness", {3}, "-ness form of happy"},     // y to i
      {"happier", {3}, "-er form of happy"},
      {"tumbling", {2, 3}, "-ing form of tumble"},   // tum-bling, tum-ble-ing
      {"needless", {2}, "-less form of need"},       // not needles + s
      {"beautifully", {3, 4}, "-ly form of beautiful"},  // beau-ti-fly, beau-ti-ful-ly
  };
  for (const auto& c : cases) {
    const std::optional<Derivation> found = derive(dictionary, c.word);
    ASSERT_TRUE(found) << c.word;
    EXPECT_EQ(found->note, c.note) << c.word;
    EXPECT_EQ(syllables(c.word), c.syllables) << c.word;
  }
  EXPECT_FALSE(derive(dictionary, std::string(kLongestDerived + 1, 'a') + "hop"));
  EXPECT_FALSE(derive(dictionary, "buss"));  // a stem ending in s takes -es: not bus + s
}

// Which stem and which split, where the spelling allows several, on a dictionary of a few words
// written here: a stem with a plural of its own rather than a name spelled like it, a stem
// ending in a sibilant's letters as written, and of two splits the one of common words. Each
// case's other choice would give the count or the rhyme in its comment.
TEST(DeriveTest, TheStemOrSplitOfAWordOfTheLanguageIsChosen) {
  const PronouncingDictionary dictionary{
      "hing HH IH1 NG\n"
      "hinge HH IH1 N JH\n"
      "hinges HH IH1 N JH AH0 Z\n"
      "honor AA1 N ER0\n"
      "honors AA1 N ER0 Z\n"
      "honore AO0 N AO0 R EY1\n"
      "attach AH0 T AE1 CH\n"
      "attaches AH0 T AE1 CH AH0 Z\n"
      "attache AE2 T AH0 SH EY1\n"
      "pass P AE1 S\n"
      "passe P AE0 S EY1\n"
      "spy S P AY1\n"
      "spie S P IY1\n"
      "true T R UW1\n"
      "cove K OW1 V\n"
      "coves K OW1 V Z\n"
      "cover K AH1 V ER0\n"
      "covers K AH1 V ER0 Z\n"
      "covered K AH1 V ER0 D\n"
      "all AO1 L\n"
      "rall R AO1 L\n"
      "ralls R AO1 L Z\n"
      "shoe SH UW1\n"
      "shoes SH UW1 Z\n"
      "string S T R IH1 NG\n"
      "strings S T R IH1 NG Z\n"
      "tre T R EY1\n"
      "judge JH AH1 JH\n"
      "judges JH AH1 JH AH0 Z\n"
      "judged JH AH1 JH D\n"
      "ship SH IH1 P\n"
      "ships SH IH1 P S\n"
      "shipped SH IH1 P T\n"
      "hip HH IH1 P\n"
      "hips HH IH1 P S\n"
      "protect P R AH0 T EH1 K T\n"
      "protects P R AH0 T EH1 K T S\n"
      "ion AY1 AH0 N\n"
      "pay P EY1\n"
      "payan P EY1 AH0 N\n"
      "fall F AO1 L\n"
      "fallen F AO1 L AH0 N\n"
      "don't D OW1 N T\n"
      "donuts D OW1 N AH2 T S\n"
      "esta EH1 S T AH0\n"
      "subpoena S AH0 P IY1 N AH0\n"
      "subpoenaed S AH0 P IY1 N AH0 D\n"};
  const struct {
    const char* word;
    const char* note;
    Pronunciation said;
  } cases[] = {
      {"hinged", "past of hinge", {1, "ih n jh d"}},      // hing: "ih ng d"
      {"honored", "past of honor", {2, "aa n er d"}},     // Honore: 3
      {"attached", "past of attach", {2, "ae ch t"}},     // attache: 3
      {"passes", "plural of pass", {2, "ae s ah z"}},     // passe: "ey z"
      {"spies", "plural of spy", {1, "ay z"}},            // spie: "iy z"
      {"truly", "-ly form of true", {2, "uw l iy"}},      // the e dropped before -ly
      {"coverall", "cover+all", {3, "ao l"}},             // cove+rall: 2
      {"shoestring", "shoe+string", {2, "ih ng"}},        // shoes+tring: 3
      {"judgeship", "judge+ship", {2, "ih p"}},           // judges+hip: 3
      // an -ing after a final a only of a verb
      {"subpoenaing", "-ing form of subpoena", {4, "iy n ah ah ng"}},
      // a contraction's own rule before a longer look-alike with a vowel left out
      {"pay'n", "pay + 'n", {2, "ey ah n"}},                      // payan less a vowel: 1
      {"fall'n", "fallen with a vowel left out", {1, "ao l n"}},  // not fall + 'n
      {"don'ts", "plural of don't", {1, "ow n t s"}},              // donuts less a vowel: 2
  };
  for (const auto& c : cases) {
    const bool contraction = std::string_view(c.word).find('\'') != std::string_view::npos;
    const std::optional<Derivation> found =
        contraction ? deriveContraction(dictionary, c.word) : derive(dictionary, c.word);
    ASSERT_TRUE(found) << c.word;
    EXPECT_EQ(found->note, c.note) << c.word;
    ASSERT_EQ(found->readings.size(), 1U) << c.word;
    EXPECT_EQ(pronunciationOf(found->readings.front()), c.said) << c.word;
  }
  EXPECT_FALSE(derive(dictionary, "protection"));  // -ion is no part: not protect + ion
  EXPECT_FALSE(derive(dictionary, "estaing"));     // no -ing of the name esta: es-ta-ing
}

// The phones' rules on their own, on readings written here.
TEST(SpokenVariantsTest, GiveTheCommonShorterReadingsTheDictionaryLeavesOut) {
  const struct {
    Phones reading;
    std::vector<Phones> variants;
  } cases[] = {
      // flower: F L AW1 ER0, also F L AW1 R
      {{F, L, vowel(AW, 1), vowel(ER, 0)}, {{F, L, vowel(AW, 1), R}}},
      // memory: M EH1 M ER0 IY0, also M EH1 M R IY0
      {{M, vowel(EH, 1), M, vowel(ER, 0), vowel(IY, 0)}, {{M, vowel(EH, 1), M, R, vowel(IY, 0)}}},
      // naturally: N AE1 CH R AH0 L IY0, no shorter
      {{N, vowel(AE, 1), CH, R, vowel(AH, 0), L, vowel(IY, 0)}, {}},
      // lion, quiet, water: none
      {{L, vowel(AY, 1), vowel(AH, 0), N}, {}},
      {{K, W, vowel(AY, 1), vowel(AH, 0), T}, {}},
      {{W, vowel(AO, 1), T, vowel(ER, 0)}, {}},
      // a reading without a primary stress: none
      {{DH, vowel(AH, 0)}, {}},
      // inspire: IH2 N S P AY1 R, also IH2 N S P AY1 ER0; wiring, W AY1 R IH0 NG, the same
      {{IH, N, S, P, vowel(AY, 1), R}, {{IH, N, S, P, vowel(AY, 1), vowel(ER, 0)}}},
      {{W, vowel(AY, 1), R, vowel(IH, 0), NG}, {{W, vowel(AY, 1), vowel(ER, 0), vowel(IH, 0), NG}}},
      // empire: EH1 M P AY0 ER0, also EH1 M P AY0 R; Irish: none
      {{vowel(EH, 1), M, P, vowel(AY, 0), vowel(ER, 0)}, {{vowel(EH, 1), M, P, vowel(AY, 0), R}}},
      {{vowel(AY, 1), R, vowel(IH, 0), SH}, {}},
      // vowel: V AW1 AH0 L, also V AW1 L; violence as V AY1 L AH0 N S
      {{V, vowel(AW, 1), vowel(AH, 0), L}, {{V, vowel(AW, 1), L}}},
      {{V, vowel(AY, 1), vowel(AH, 0), L, vowel(AH, 0), N, S},
       {{V, vowel(AY, 1), L, vowel(AH, 0), N, S}}},
      // violin, dialog, nihilist: none
      {{V, vowel(AY, 2), vowel(AH, 0), L, vowel(IH, 1), N}, {}},
      {{D, vowel(AY, 1), vowel(AH, 0), L, vowel(AO, 0), G}, {}},
      {{N, vowel(AY, 1), vowel(AH, 0), L, vowel(AH, 0), S, T}, {}},
      // personal: P ER1 S IH0 N AH0 L, also P ER1 S N AH0 L; juvenile's AY, colony: none
      {{P, vowel(ER, 1), S, vowel(IH, 0), N, vowel(AH, 0), L},
       {{P, vowel(ER, 1), S, N, vowel(AH, 0), L}}},
      {{JH, vowel(UW, 1), V, vowel(AH, 0), N, vowel(AY, 2), L}, {}},
      {{K, vowel(AA, 1), L, vowel(AH, 0), N, vowel(IY, 0)}, {}},
      // annual: AE1 N Y UW0 AH0 L, also AE1 N Y AH0 L; actual: AE1 K CH AH0 W AH0 L, also
      // AE1 K CH AH0 L; cruel, whose UW is stressed: none
      {{vowel(AE, 1), N, Y, vowel(UW, 0), vowel(AH, 0), L},
       {{vowel(AE, 1), N, Y, vowel(AH, 0), L}}},
      {{vowel(AE, 1), K, CH, vowel(AH, 0), W, vowel(AH, 0), L},
       {{vowel(AE, 1), K, CH, vowel(AH, 0), L}}},
      {{K, R, vowel(UW, 1), vowel(AH, 0), L}, {}},
      // opening: OW1 P AH0 N IH0 NG, also OW1 P N IH0 NG; spiraling, disciplining: none
      {{vowel(OW, 1), P, vowel(AH, 0), N, vowel(IH, 0), NG},
       {{vowel(OW, 1), P, N, vowel(IH, 0), NG}}},
      {{S, P, vowel(AY, 1), R, vowel(AH, 0), L, vowel(IH, 0), NG}, {}},
      {{D, vowel(IH, 1), S, vowel(AH, 0), P, L, vowel(AH, 0), N, vowel(IH, 0), NG}, {}},
      // listener: L IH1 S AH0 N ER0, also L IH1 S N ER0; examiner, similar: none
      {{L, vowel(IH, 1), S, vowel(AH, 0), N, vowel(ER, 0)}, {{L, vowel(IH, 1), S, N, vowel(ER, 0)}}},
      {{IH, G, Z, vowel(AE, 1), M, vowel(AH, 0), N, vowel(ER, 0)}, {}},
      {{S, vowel(IH, 1), M, vowel(AH, 0), L, vowel(ER, 0)}, {}},
      // optional: AA1 P SH AH0 N AH0 L, also AA1 P SH N AH0 L; sentinel: none
      {{vowel(AA, 1), P, SH, vowel(AH, 0), N, vowel(AH, 0), L},
       {{vowel(AA, 1), P, SH, N, vowel(AH, 0), L}}},
      {{S, vowel(EH, 1), N, T, vowel(AH, 0), N, vowel(AH, 0), L}, {}},
      // virtuous: V ER1 CH UW0 AH0 S, also V ER1 CH W AH0 S; january: JH AE1 N Y UW0 EH2 R IY0,
      // also JH AE1 N W EH2 R IY0; continuous, influence: none
      {{V, vowel(ER, 1), CH, vowel(UW, 0), vowel(AH, 0), S},
       {{V, vowel(ER, 1), CH, W, vowel(AH, 0), S}}},
      {{JH, vowel(AE, 1), N, Y, vowel(UW, 0), vowel(EH, 2), R, vowel(IY, 0)},
       {{JH, vowel(AE, 1), N, W, vowel(EH, 2), R, vowel(IY, 0)}}},
      {{K, vowel(AH, 0), N, T, vowel(IH, 1), N, Y, vowel(UW, 0), vowel(AH, 0), S}, {}},
      {{vowel(IH, 1), N, F, L, vowel(UW, 0), vowel(AH, 0), N, S}, {}},
      // viable: V AY1 AH0 B AH0 L, also V AY1 B AH0 L; admirer: AE0 D M AY1 R ER0, also with
      // AY1 ER0 ER0
      {{V, vowel(AY, 1), vowel(AH, 0), B, vowel(AH, 0), L}, {{V, vowel(AY, 1), B, vowel(AH, 0), L}}},
      {{vowel(AE, 0), D, M, vowel(AY, 1), R, vowel(ER, 0)},
       {{vowel(AE, 0), D, M, vowel(AY, 1), vowel(ER, 0), vowel(ER, 0)}}},
      // dictionary: D IH1 K SH AH0 N EH2 R IY0, also D IH1 K SH N EH2 R IY0; iterative:
      // IH1 T ER0 EY2 T IH0 V, also IH1 T R EY2 T IH0 V; generate: none
      {{D, vowel(IH, 1), K, SH, vowel(AH, 0), N, vowel(EH, 2), R, vowel(IY, 0)},
       {{D, vowel(IH, 1), K, SH, N, vowel(EH, 2), R, vowel(IY, 0)}}},
      {{vowel(IH, 1), T, vowel(ER, 0), vowel(EY, 2), T, vowel(IH, 0), V},
       {{vowel(IH, 1), T, R, vowel(EY, 2), T, vowel(IH, 0), V}}},
      {{JH, vowel(EH, 1), N, vowel(ER, 0), vowel(EY, 2), T}, {}},
      // fortunate: F AO1 R CH AH0 N AH0 T, also F AO1 R CH N AH0 T; obstinate: none
      {{F, vowel(AO, 1), R, CH, vowel(AH, 0), N, vowel(AH, 0), T},
       {{F, vowel(AO, 1), R, CH, N, vowel(AH, 0), T}}},
      {{vowel(AA, 1), B, S, T, vowel(AH, 0), N, vowel(AH, 0), T}, {}},
      // judiciary: JH UW0 D IH1 SH IY0 EH2 R IY0, also JH UW0 D IH1 SH ER0 IY0
      {{JH, vowel(UW, 0), D, vowel(IH, 1), SH, vowel(IY, 0), vowel(EH, 2), R, vowel(IY, 0)},
       {{JH, vowel(UW, 0), D, vowel(IH, 1), SH, vowel(ER, 0), vowel(IY, 0)}}},
  };
  for (const auto& c : cases) EXPECT_EQ(spokenVariants(c.reading), c.variants);
}

TEST(SpelledVariantsTest, PutBackAVowelTheSpellingWritesAndTheReadingLeavesOut) {
  const Phones chocolate = {CH, vowel(AO, 1), K, L, vowel(AH, 0), T};
  EXPECT_EQ(spelledVariants("chocolate", {chocolate}),
            (std::vector<Phones>{{CH, vowel(AO, 1), K, vowel(AH, 0), L, vowel(AH, 0), T}}));
  // opera: an e before the R is ER; catholic: TH written th; basically: -ically with its a.
  EXPECT_EQ(spelledVariants("opera", {{vowel(AA, 1), P, R, vowel(AH, 0)}}),
            (std::vector<Phones>{{vowel(AA, 1), P, vowel(ER, 0), vowel(AH, 0)}}));
  EXPECT_EQ(spelledVariants("catholic", {{K, vowel(AE, 1), TH, L, vowel(IH, 0), K}}),
            (std::vector<Phones>{{K, vowel(AE, 1), TH, vowel(AH, 0), L, vowel(IH, 0), K}}));
  EXPECT_EQ(spelledVariants("basically", {{B, vowel(EY, 1), S, vowel(IH, 0), K, L, vowel(IY, 0)}}),
            (std::vector<Phones>{
                {B, vowel(EY, 1), S, vowel(IH, 0), K, vowel(AH, 0), L, vowel(IY, 0)}}));
  // shoveling: an e before the l of a last -ing is said; beautifully: -fully with its u.
  EXPECT_EQ(spelledVariants("shoveling", {{SH, vowel(AH, 1), V, L, vowel(IH, 0), NG}}),
            (std::vector<Phones>{{SH, vowel(AH, 1), V, vowel(AH, 0), L, vowel(IH, 0), NG}}));
  EXPECT_EQ(spelledVariants("beautifully",
                            {{B, Y, vowel(UW, 1), T, vowel(AH, 0), F, L, vowel(IY, 0)}}),
            (std::vector<Phones>{
                {B, Y, vowel(UW, 1), T, vowel(AH, 0), F, vowel(AH, 0), L, vowel(IY, 0)}}));
  // genial: the Y of a written -ial (or -ient, -iant) a syllable too; million's Y stays a Y.
  EXPECT_EQ(spelledVariants("genial", {{JH, vowel(IY, 1), N, Y, vowel(AH, 0), L}}),
            (std::vector<Phones>{{JH, vowel(IY, 1), N, vowel(IY, 0), vowel(AH, 0), L}}));
  EXPECT_TRUE(spelledVariants("million", {{M, vowel(IH, 1), L, Y, vowel(AH, 0), N}}).empty());
  EXPECT_EQ(spelledVariants("dahlia", {{D, vowel(AE, 1), L, Y, vowel(AH, 0)}}),
            (std::vector<Phones>{{D, vowel(AE, 1), L, vowel(IY, 0), vowel(AH, 0)}}));
  // ethically: -ically without its a as well; familiar: -iar's Y a syllable too, not billiard's.
  EXPECT_EQ(spelledVariants("ethically",
                            {{vowel(EH, 1), TH, vowel(IH, 0), K, vowel(AH, 0), L, vowel(IY, 0)}}),
            (std::vector<Phones>{{vowel(EH, 1), TH, vowel(IH, 0), K, L, vowel(IY, 0)}}));
  EXPECT_EQ(
      spelledVariants("familiar", {{F, vowel(AH, 0), M, vowel(IH, 1), L, Y, vowel(ER, 0)}}),
      (std::vector<Phones>{{F, vowel(AH, 0), M, vowel(IH, 1), L, vowel(IY, 0), vowel(ER, 0)}}));
  EXPECT_TRUE(spelledVariants("billiard", {{B, vowel(IH, 1), L, Y, vowel(ER, 0), D}}).empty());
  // realize: the real at its head in one syllable; realism: -ism's m a syllable, then that too;
  // the re- of reallowance is no real.
  EXPECT_EQ(spelledVariants("realize", {{R, vowel(IY, 1), vowel(AH, 0), L, vowel(AY, 2), Z}}),
            (std::vector<Phones>{{R, vowel(IY, 1), L, vowel(AY, 2), Z}}));
  EXPECT_EQ(
      spelledVariants("realism", {{R, vowel(IY, 1), vowel(AH, 0), L, vowel(IH, 0), Z, M}}),
      (std::vector<Phones>{{R, vowel(IY, 1), vowel(AH, 0), L, vowel(IH, 0), Z, vowel(AH, 0), M},
                           {R, vowel(IY, 1), L, vowel(IH, 0), Z, vowel(AH, 0), M}}));
  EXPECT_TRUE(spelledVariants("reallowance", {{R, vowel(IY, 2), vowel(AH, 0), L, vowel(AW, 1),
                                               vowel(AH, 0), N, S}})
                  .empty());
  // The e of "nicely" and "lovely" is silent, and a reading as long as the spelling needs nothing.
  EXPECT_TRUE(spelledVariants("nicely", {{N, vowel(AY, 1), S, L, vowel(IY, 0)}}).empty());
  EXPECT_TRUE(spelledVariants("lovely", {{L, vowel(AH, 1), V, L, vowel(IY, 0)}}).empty());
  EXPECT_TRUE(spelledVariants("chocolate", {chocolate, {CH, vowel(AO, 1), K, vowel(AH, 0), L,
                                                        vowel(AH, 0), T}})
                  .empty());
}

TEST(VowelPairVariantsTest, RunAWrittenPairTogetherOrApartWhereSpeakersDo) {
  const struct {
    const char* word;
    Phones reading;
    std::vector<Phones> variants;
  } cases[] = {
      // dubious: the IY after B a Y too; audience keeps its IY after D
      {"dubious", {D, vowel(UW, 1), B, vowel(IY, 0), vowel(AH, 0), S},
       {{D, vowel(UW, 1), B, Y, vowel(AH, 0), S}}},
      {"audience", {vowel(AA, 1), D, vowel(IY, 0), vowel(AH, 0), N, S}, {}},
      // collegial: after JH the IY left out
      {"collegial", {K, vowel(AH, 0), L, vowel(IY, 1), JH, vowel(IY, 0), vowel(AH, 0), L},
       {{K, vowel(AH, 0), L, vowel(IY, 1), JH, vowel(AH, 0), L}}},
      // ambrosia: an IY after the ZH; Asia, whose stressed vowel begins it, none
      {"ambrosia", {vowel(AE, 0), M, B, R, vowel(OW, 1), ZH, vowel(AH, 0)},
       {{vowel(AE, 0), M, B, R, vowel(OW, 1), ZH, vowel(IY, 0), vowel(AH, 0)}}},
      {"asia", {vowel(EY, 1), ZH, vowel(AH, 0)}, {}},
      // incestuous: the W after CH the syllable UW too
      {"incestuous", {vowel(IH, 2), N, S, vowel(EH, 1), S, CH, W, vowel(AH, 0), S},
       {{vowel(IH, 2), N, S, vowel(EH, 1), S, CH, vowel(UW, 0), vowel(AH, 0), S}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vowelPairVariants(c.word, {c.reading}), c.variants) << c.word;
  }
}

// A guess said with more syllables than its runs of vowel letters may run a written pair together
// only after the consonant the pair glides after; a word that begins with the pair has none.
TEST(GuessedPairGlidesTest, APairGlidesOnlyAfterItsConsonant) {
  const struct {
    const char* word;
    int said;
    bool glides;
  } cases[] = {
      {"emollient", 4, true}, {"conflictual", 4, true}, {"zarstinctual", 4, true},
      {"emollient", 3, false},  // said as the runs of vowel letters already
      {"client", 2, false},     {"impious", 3, false},   {"gradient", 3, false},
      {"ual", 2, false},        {"uals", 2, false},      {"uous", 2, false},
      {"uously", 3, false},      {"arpeggio", 4, true},   {"aparicio", 5, false},
      {"cozier", 3, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(guessedPairGlides(c.word, c.said), c.glides) << c.word << " " << c.said;
  }
}

}  // namespace
}  // namespace poem
