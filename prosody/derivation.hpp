// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prosody/pronouncing_dictionary.hpp"

namespace poem {

// The readings of a word the dictionary lacks, worked out from dictionary words, and how.
struct Derivation {
  std::vector<Phones> readings;
  bool made = false;  // a closed compound of dictionary words, rather than a form of one
  // How it was found, for the curious: for a compound its parts joined by '+' ("snow+light");
  // for a form of a dictionary word one of "plural of cat", "possessive of siege", "past of
  // mend", "-ing form of sing", "-er form of cold", "-est form of cold", "-ly form of quiet",
  // "-ness form of still", "-less form of moon", "-ful form of wonder", "-y form of sleet",
  // "-ous form of clamor", "-able form of conquer", "-al form of posture", "-ally form of
  // cosmic", "-ence form of lenient" (and -ance, -ency, -ancy), "cat + 'll" (and 'd, 've, 're,
  // n't, 'n), "rock + 'n' + roll", "O' + hare" (and D', L', Y'), "im + moderate" (a prefix),
  // "heaven with a vowel left out" (heav'n), "over with a consonant left out" (o'er), "going
  // with a consonant left out" (goin').
  std::string note;
};

// The longest word that is derived: no English compound or inflection comes near it, and the
// work of splitting a word grows with the square of its length.
inline constexpr std::size_t kLongestDerived = 48;

// The other ways in which speakers commonly say a dictionary reading, where the dictionary gives
// only one:
// - AY or AW before an unstressed ER as one syllable ("fire", "flower", "empire"), and the other
//   way round, AY or AW and an R that ends the word, comes before a consonant or begins a last
//   -ing or -er, as two ("inspire", "wiring", "admirer");
// - a primary-stressed AY or AW, an unstressed AH and an L that ends the word or comes before a
//   consonant or before an unstressed vowel and N, as one syllable ("vowel", "trials",
//   "violence"); a primary-stressed AY, an unstressed AH and the B L of -able or -ably, as one
//   ("viable", "reliably");
// - after the stressed vowel and a consonant, an unstressed ER before an unstressed vowel as R
//   ("memory", "mystery"; not before another ER, "loiterer", nor before a last -ic,
//   "rhetoric"), and so an ER of secondary stress right after the stressed vowel and one
//   consonant ("liberal", "ovary") and an unstressed ER before the EY T IH V of a last -ative
//   ("iterative") or the AE B AH L of a last -able ("immeasurable"); an unstressed ER after a
//   stressed vowel that begins the word or follows its first consonant, and a P, before the
//   EY T and vowel of -perat- ("operating"; not "operate"), and an ER after a consonant before
//   the stressed EH R AH L IY of -arily ("temporarily"), as R; right after the stressed vowel
//   and a consonant, an unstressed AH before R and an unstressed vowel but ER, left out
//   ("postoperative");
// - a primary-stressed EY and an unstressed ER before an unstressed vowel as EH R ("layering",
//   "mayoral"); the AH of the -dentally of an -ident word left out ("coincidentally");
// - the vowel after the stressed one, an unstressed AH after a consonant but R, W or Y, left out
//   before the N or L of a last -ing or -ings, whose IH may have a secondary stress ("opening",
//   "traveling", "snorkeling"), and after an R that follows a short stressed vowel before that
//   L ("barreling"; not "spiraling"), and an AH before its R ("splattering", AH0 R IH2 NG), and before
//   the N of a last -er or -ers but after M ("listener", not "examiner"); so too an unstressed IH
//   before that N after S, Z, T, D, F, V or TH ("coarsening", not "bargaining"); and so where an
//   unstressed vowel and a stop or fricative come between ("jettisoning", not "documenting");
// - an AH or IH before the N AH L of a -nal or the N AH B L of a -nable or -nably, left out after a
//   single consonant ("personal", "national", "reasonable"), after R and a consonant ("marginal")
//   or after a consonant and SH, ZH, CH or JH ("optional", "questionable"); after SH or ZH, an AH
//   before the N EH R IY of -ionary, left out ("dictionary", "missionary"); after SH, ZH, CH or JH
//   (alone or after another consonant), the unstressed vowel before the N, vowel and T of a last
//   -nate or -nately, left out ("passionate", "fortunate"; not "obstinate");
// - after SH, the IY and EH R of a last -iary (-iaries) said as ER ("judiciary");
// - after the stressed vowel and a consonant, a UW not primary-stressed or an unstressed AH W
//   before the unstressed AH L of -ual, one syllable with it ("annual", "actual");
// - after the stressed vowel, a UW not primary-stressed after SH, ZH, CH or JH before the AH S of
//   -uous or the EH R of -uary, as W ("virtuous", "sanctuary"), and a Y UW before the EH R of
//   -uary ("january"); an AH W there, as W ("presumptuous"); after SH, ZH, CH or JH, a UW not
//   primary-stressed before the stressed AE L of -uality, as W ("sexuality").
// Each rule at its first place only; none when none applies.
std::vector<Phones> spokenVariants(const Phones& reading);

// The other ways speakers commonly say a word that the speech library pronounces as `said`: the
// spokenVariants of the sounds of its rhyme, from its stressed vowel on, with its syllables
// counted as many more or fewer ("raillery", 3 and "ey l er iy", also 2 and "ey l r iy").
// None when none applies.
std::vector<Pronunciation> guessedVariants(const Pronunciation& said);

// The longer readings that the spelling of `word` shows and its dictionary `readings` leave out:
// - when every reading has fewer syllables than the runs of vowel letters (less a final silent
//   e): a stressed vowel followed by a consonant and L or R before a vowel, where the spelling has
//   a, i, o or u between the letters of the consonant and the l or r, e before r, or e before the
//   l of a last -ing or -er, gets that vowel put back ("chocolate", CH AO1 K L AH0 T, also
//   CH AO1 K AH0 L AH0 T; "opera", AA1 P R AH0, also AA1 P ER0 AH0; "catholic"; "shoveling");
//   so too a consonant and N before a last -ing or -er, where the spelling writes a vowel
//   between them ("whitener", W AY1 T N ER0, also W AY1 T AH0 N ER0; "unreasoning");
// - an -ically written IH K L IY gets its AH ("basically"), and a -fully written F L IY its AH
//   ("beautifully");
// - a last -ial (-ials) written AY L, with its a said ("sundial"); a ue or ew before an l that
//   ends the word or comes before i, ed, ty, ly, ry, l or a last s, where the dictionary writes
//   a stressed UW and L not before ER, with its e said ("dueling", "cruelty"; not "clueless");
// - a last -nous after the stressed vowel and T, D, V, Z or S (or N T), its vowel before the N
//   left out ("ravenous", "mountainous"; not "ominous", "villainous", "brazenness");
// - a word written with -ient, -ience, -iant, -iance, -ious or a last -ial or -ia (-ials,
//   -ially, -ias): a Y between the consonant after the stressed vowel and an unstressed vowel,
//   said as the syllable IY ("convenient", "valiant", "genial", "magnolia"; "million" keeps its
//   Y).
// None when none applies.
std::vector<Phones> spelledVariants(std::string_view word, const std::vector<Phones>& readings);

// The readings of an -ling, -lings, -ler or -lers form of a verb in -le that run the verb's last
// syllable into the ending, with that syllable said as well: "crackling", K R AE1 K L IH0 NG,
// also K R AE1 K AH0 L IH0 NG; "toddler". The verb must be a dictionary word said with a
// syllabic L that has an -s or -d form there too, or its -ler form beside an -ling and its -ling
// beside a -ler, so that "sibling", "darling", "inkling" and the name "Kessler" get none.
std::vector<Phones> leVerbVariants(const PronouncingDictionary& dictionary, std::string_view word,
                                   const std::vector<Phones>& readings);

// The readings of an -ly word made of a noun or verb in -le of two syllables ("giggly",
// "wobbly": one with an -s, -d or -ing form and no -er form) said with the -le's syllable where
// the dictionary leaves it out (G IH1 G L IY0, gig-el-ee) and without it where the dictionary
// says it (gig-lee). None for an -ably or -ibly adverb, nor where the letters before the -ly
// spell a word ("sickly", "kindly"), nor for "reassembly".
std::vector<Phones> leLyVariants(const PronouncingDictionary& dictionary, std::string_view word,
                                 const std::vector<Phones>& readings);

// The readings of an -ally adverb said as its adjective in -al and IY, for the adverbs that the
// dictionary writes shorter than their adjective: "emotionally", IH0 M OW1 SH N AH0 L IY0, also
// IH0 M OW1 SH AH0 N AH0 L IY0 as "emotional" is; "visually". None unless the dictionary holds
// the adjective with a consonant and an unstressed AH L at its end (not "really" from a
// two-syllable "real").
std::vector<Phones> allyVariants(const PronouncingDictionary& dictionary, std::string_view word);

// complementary, chancellery: an -ary, -ery or -ory (-aries...) after a consonant that the
// dictionary says without its vowel (men-tree), with it too (men-ter-ee), where that gives a
// count the readings lack.
std::vector<Phones> aryVariants(std::string_view word, const std::vector<Phones>& readings);

// marvelously, frighteningly, cabinetry, caramelize: an -ly, -ry or -ize word that the
// dictionary says as a word of its own and the ending, said every other way that word is
// (marv-lus-lee, fright-ning-lee, cab-i-net-ree, car-mel-ize), where that gives a count the
// dictionary's readings lack; not a word in -l before -ly (real, natural).
std::vector<Phones> heldWordVariants(const PronouncingDictionary& dictionary,
                                     std::string_view word, const std::vector<Phones>& readings);

// ultraviolet, overseers: a word written as two words of the language of four letters or more
// (each with a form in the dictionary, or a particle such as ultra or over), whose reading is
// the first word's sounds and then the last word's up to its stressed vowel, said every other
// way the last word is that begins so (ul-tra-vy-let, as violet is vy-let), and where it says
// its end otherwise than the last word, the last word's shorter ways only (o-ver-seers, as
// seers is one syllable; not mil-yun-air-eez from the name Aires), where that gives a count
// the readings lack. The longest last word only.
std::vector<Phones> lastWordVariants(const PronouncingDictionary& dictionary,
                                     std::string_view word, const std::vector<Phones>& readings);

// The readings of an -ier or -iers noun that the dictionary writes with IY ER after a consonant
// (not R, W or Y) after the stressed vowel, said with a Y there as well: "courtier",
// K AO1 R T IY0 ER0, also K AO1 R T Y ER0 (cort-yer); and one it writes with the Y, said with
// IY as well ("clothier"). No Y for a comparative or agent noun whose -y or -ey word or -iest
// form the dictionary holds ("happier", "pricier", "copier").
std::vector<Phones> ierVariants(const PronouncingDictionary& dictionary, std::string_view word,
                                const std::vector<Phones>& readings);

// The readings of a word written with a vowel pair that say the pair the other way, run
// together or apart:
// - -ial, -ious, -ient, -ience, -iant, -iance: after the stressed vowel and a consonant (or two),
//   an unstressed IY before an unstressed vowel said as Y ("dubious", D UW1 B IY0 AH0 S, also
//   D UW1 B Y AH0 S), after B or L, P (not -iant), W (-ial, -ious), N (-ient, and -ial after a
//   long vowel: "colonial"), M or V (-ial); never after D or R ("audience", "experience"); left
//   out after a palatal ("collegial"); and a Y there said as the syllable IY ("genial");
// - -sia, -gia, -gea, -giate: an IY after the ZH or JH that follows a long stressed vowel not
//   at the word's head ("amnesia"; not "Asia");
// - -eous: a Y before its AH said as IY ("heterogeneous");
// - -uous, -ual: a W after a palatal before AH S or AH L said as UW ("incestuous", "visualize"),
//   and after another consonant before the AH S of -uous ("sinuous");
// - ier before a vowel: AY R also AY ER R ("hieroglyph"); eor: IY1 ER0 before a vowel also
//   IY1 R ("theorist"); -ciat, -tiat: SH AH T also SH IY AH T ("associative"); -dial: JH AH L
//   also D IY AH L ("cordially").
// None when none applies.
std::vector<Phones> vowelPairVariants(std::string_view word, const std::vector<Phones>& readings);

// Whether the speech library's guess of `said` syllables for `word` may also be said with one
// fewer: its spelling writes a pair of vowels that speakers run together where the dictionary's
// words do (-ious after b, l, p or qu, -ient and -ience after b, l, p or n, a last -ial after
// b, l, p, m, v or qu, each consonant single after a vowel letter or doubled; a last -io after
// g or a doubled c; -ual and -uous after t, s or x), and the guess has more syllables than the
// runs of vowel letters, so that it said the pair apart ("emollient" four or three, "arpeggio"
// four or three; not "client", "impious").
bool guessedPairGlides(std::string_view word, int said);

// More readings of a word written with a vowel pair or a glide, beside vowelPairVariants':
// - a last -rion after a stressed EH or AE and R: its IY also Y ("carrion"; not "criterion");
// - a last -io: after SH, ZH, CH or JH its IY also left out ("ratio", "adagio"; not "patio"),
//   and a Y after L before its OW also IY ("intaglio"); so the Y after L before the ER of
//   -iorate ("ameliorate");
// - -ciab, -tiab: SH AH B also SH IY AH B ("appreciable"); -geneous: N IY AH S also N Y AH S
//   ("homogeneous"); a last -cier said SH ER also SH IY ER ("glacier"); a last -ievous said
//   V AH S also V IY AH S ("mischievous");
// - -ualism, -ualist after a consonant and an earlier syllable: UW and AH L also W AH L
//   ("individualism"; not "dualism");
// - ideal at the word's head written IY L: also IY AH L ("idealize"); a stressed UW, AH and L
//   of a written ue or ew before l: also UW L ("duelist");
// - a stressed AW before an L that ends the word or comes before a consonant: also AW AH L
//   ("owl", "howled");
// - after the stressed vowel and a consonant, an unstressed IY before a weak vowel: after SH,
//   ZH, CH or JH in -ian, -ium, -ia left out ("theologian", "dementia"); a last Z IY AH of -sea,
//   -sia also ZH AH ("nausea"); after a primary-stressed vowel and L in le before a vowel or
//   lien also Y ("malleable", "alienate"); IY EH R of a last -iary, -iaries after a short
//   vowel also Y ER, or ER after a palatal ("subsidiary", "beneficiary"; not "intermediary").
// None when none applies.
std::vector<Phones> glideVariants(std::string_view word, const std::vector<Phones>& readings);

// The other ways a dictionary word is said that its spelling or its relatives in the dictionary
// tell, beside `readings`, its dictionary readings: spelledVariants, vowelPairVariants,
// glideVariants, ierVariants, leVerbVariants, allyVariants, leLyVariants, heldWordVariants,
// aryVariants and lastWordVariants, in that order, and for an -ence, -ance, -ency or -ancy word
// the readings of its -ent or -ant word with an S for the T ("prescience" as "prescient" is),
// but for one shorter than that word's spelling shows. A new rule of this kind joins here.
std::vector<Phones> writtenVariants(const PronouncingDictionary& dictionary, std::string_view word,
                                    const std::vector<Phones>& readings);

// How `word` (letters and apostrophes, any case), which the dictionary does not hold as written,
// is said as a form of a dictionary word written with an apostrophe; nothing when it is none:
// - two words joined by 'n' ("rock'n'roll"): a syllable AH N between them;
// - Y' before a word: a Y before a vowel ("y'all"), a syllable Y AH before a consonant;
// - Th' ("the") before a word held or derived: a DH before a vowel ("th'eternal"), before a
//   consonant that or a syllable DH AH;
// - 's, a possessive (or "is", "has"): a syllable more only after the sounds S Z SH ZH CH JH;
// - 'll and 've: a syllable more, or after a stressed vowel or an R that or the sound alone
//   ("it'll"; "sky'll", "there've"); 'd: a syllable more only after T or D ("it'd", "she'd");
//   're: ER, or after a stressed vowel R as well ("who're", "we're"); n't: a syllable more but
//   after a vowel, and after an R either ("mightn't", "daren't");
// - a last g or d left out: an -ing said -in' ("goin'"), "ol'", "an'";
// - s', a plural's possessive: as the word without the apostrophe, held or a plural;
// - the poets' V left out ("o'er", "e'en", "howe'er", "o'erflow"): the full word without the V
//   and the unstressed vowel after it (an ER of it kept as R);
// - a name after O', D' or L' (or B', M', N') that the dictionary holds, as namePrefix says; M'
//   before a vowel as the dictionary's Mc name ("M'Intosh");
// - a word with a vowel left out ("ev'ry", "heav'n", "pow'r"): the full word's fewest syllables,
//   one less when it has one reading only and that reading does not already join the sounds
//   either side of the apostrophe ("choc'late", "bus'ness" stay as said);
// - 'n ("and") after a word: a syllable AH N ("pay'n").
// Nothing, too, for a word longer than kLongestDerived.
std::optional<Derivation> deriveContraction(const PronouncingDictionary& dictionary,
                                            std::string_view word);

// The ways of saying the letter and apostrophe before a name of three letters or more: O' a
// syllable OW ("O'Hare"); D' a D, or a syllable D IY ("D'Agostino", "D'Angelo"); L' an L
// ("L'Amour"); and before a consonant B', M' or N' the consonant alone or with a syllable AH
// ("B'gosh", "N'Dara"); M' before a vowel, Mc, a syllable M AH K ("M'Intosh"). Nothing when
// `word` is no such name.
std::vector<Phones> namePrefix(std::string_view word);

// The note of such a name: "O' + hare".
std::string namePrefixNote(std::string_view word);

// How `word`, without its apostrophes, is said when the dictionary does not hold it, in this
// order, the first that fits:
// - a plural of a dictionary word, -s (not after an s) or -es (a syllable more only after S Z SH
//   ZH CH JH), -ies for -y; after ss, x, zz, sh or a consonant and ch -es is tried first
//   ("passes": pass), and -ies for a -y of three letters or more ("spies": spy);
// - a regular inflection of a dictionary word: -ed (a syllable more only after T or D), -ing, -er,
//   -est, -ly, -ness, -less, -ful, each a syllable more, with the spelling rules e-drop ("baking",
//   "truly"), y-to-i ("happiness") and doubled consonants ("stopped"); after a syllabic -le
//   ("tumble") -ing, -er, -est, -ous and -able are read both with it and without it ("tremblous"),
//   and -ly takes its place ("gently"), or for a noun or verb in -le of two syllables (one with an
//   -s, -d or -ing form and no -er form but an agent noun said with the -le's syllable, unlike
//   gentle) is also said after it, even where the letters before the -ly spell a word ("bristly":
//   bris-lee, bris-el-ee; "pimply", not pimp and -ly; not -ably or -ibly); after -al, -ly is read
//   with the -al and without it ("magically"), and after another L it adds only its vowel
//   ("coolly"); before -ly and -ness the -ed of a past is a syllable ("amazedly"); -y after a
//   consonant letter or a silent e, a syllable ("sleety", "boggy", "spacey"; after a syllabic -le
//   it is the -ly above: "pebbly"), and the endings of a -y word so made ("sleetier", "pebblier");
//   -ly after -ful with its vowel or without it ("beautifully"); -ous, -able, and -al after -ure,
//   -ion or -ment, each a syllable ("clamorous", "conquerable", "postural"), and -ally after -ic
//   with its a or without it ("cosmically"); a stem of one vowel letter and one consonant before a
//   vowel ending is first taken with its e dropped ("citing": cite); of a stem held with and
//   without an e, the one with a plural of its own ("hinged": hinge, not hing);
// - an -ence, -ance, -ency or -ancy word said as its -ent or -ant word is, with an S for its T
//   ("lenience": lee-nee-ence, leen-yence);
// - a closed compound of two or three dictionary words ("snowlight", "moonwater"), each part at
//   least three letters or one of a few short words (up, in, on, by...), each part before the last
//   a word the dictionary also holds a form of (-s, -es, -ed, -ing, -est, -ly, -ness, -less, -ful,
//   -ies...; so not a name) or a particle that takes none ("under", "every", "non"), the last part
//   perhaps a plural or inflection but not -ion, -ian or -ster, and the word not written as a name
//   (a capital, then small letters: "Persephone"); counted as the sum of its parts and stressed, so
//   rhymed, as its last part. Of several splits the one of fewer parts counts, then one whose last
//   part is a held word of the language, then the one whose parts have the most forms in the
//   dictionary ("cover+all", not "cove+rall"), then the one whose shortest part is longest; its
//   readings that are two syllables or more away from the runs of vowel letters of its parts'
//   spellings (less a silent e or -ed) are dropped, and the split with them;
// - un-, in-, im-, dis-, mis- or non- before a dictionary word with a form of its own, or before
//   a plural or inflection of one ("immoderate", "unremembered"), said before its readings, and
//   before a past that the dictionary also holds said with its -ed a syllable, before those
//   readings too ("unlearned": un-learnd, un-lern-ed).
// Nothing when none fits, or when the word is longer than kLongestDerived.
std::optional<Derivation> derive(const PronouncingDictionary& dictionary, std::string_view word);

}  // namespace poem
