#include "gedcom_vocabulary.h"

#include <array>

namespace corvandel::paftool {
namespace {

struct Surname {
  std::string_view man;
  std::string_view woman;  // empty: the same as the man's
};

struct Language {
  int share;  // per mille of the lines, within its pool
  std::array<Surname, 12> surnames;
  std::array<std::string_view, 12> men;
  std::array<std::string_view, 12> women;
  std::array<std::string_view, 6> places;  // empty in the world pool
};

// The Latin pool: letters every character set of the generator carries.
constexpr std::array<Language, 7> kLatin{{
    {300,
     {{{"Smith", ""}, {"Taylor", ""}, {"Brown", ""}, {"Walker", ""}, {"O'Neill", ""}, {"MacLeod", ""},
       {"Clark", ""}, {"Wright", ""}, {"Turner", ""}, {"Hughes", ""}, {"Baker", ""}, {"Lee", ""}}},
     {"John", "William", "James", "Thomas", "George", "Henry", "Edward", "Samuel", "Robert", "Charles",
      "Daniel", "Peter"},
     {"Mary", "Elizabeth", "Sarah", "Margaret", "Anne", "Jane", "Alice", "Emma", "Hannah", "Martha",
      "Grace", "Ruth"},
     {"Boston, Suffolk, Massachusetts, USA", "York, Yorkshire, England", "Leeds, Yorkshire, England",
      "Cork, County Cork, Ireland", "Inverness, Highland, Scotland", "Hartford, Connecticut, USA"}},
    {200,
     {{{"Müller", ""}, {"Schäfer", ""}, {"Weiß", ""}, {"Köhler", ""}, {"Schröder", ""}, {"Jäger", ""},
       {"Krüger", ""}, {"Groß", ""}, {"Böhm", ""}, {"Hoffmann", ""}, {"Strauß", ""}, {"Fischer", ""}}},
     {"Johann", "Friedrich", "Jürgen", "Günter", "Heinrich", "Wilhelm", "Jörg", "Karl", "Ernst", "Lutz",
      "Ulrich", "Matthäus"},
     {"Anna", "Dörte", "Käthe", "Margarete", "Gertrud", "Jutta", "Bärbel", "Ursula", "Hildegard", "Lötte",
      "Elisabeth", "Sophie"},
     {"Köln, Nordrhein-Westfalen, Deutschland", "München, Bayern, Deutschland",
      "Lübeck, Schleswig-Holstein, Deutschland", "Nürnberg, Bayern, Deutschland",
      "Görlitz, Sachsen, Deutschland", "Tübingen, Baden-Württemberg, Deutschland"}},
    {120,
     {{{"Lefèvre", ""}, {"Béranger", ""}, {"Dubois", ""}, {"Lemaître", ""}, {"Girard", ""}, {"Benoît", ""},
       {"Dupré", ""}, {"Ferrière", ""}, {"Moreau", ""}, {"Chevalier", ""}, {"Thibault", ""}, {"Lacroix", ""}}},
     {"François", "Jérôme", "André", "Étienne", "Noël", "Hervé", "Léon", "René", "Honoré", "Benoît",
      "Gaëtan", "Joël"},
     {"Renée", "Hélène", "Cécile", "Zoé", "Éloïse", "Françoise", "Thérèse", "Geneviève", "Agnès", "Maëlle",
      "Béatrice", "Chloé"},
     {"Lyon, Rhône, France", "Besançon, Doubs, France", "Orléans, Loiret, France",
      "Nîmes, Gard, France", "Québec, Québec, Canada", "Liège, Liège, Belgique"}},
    {100,
     {{{"Ångström", ""}, {"Björk", ""}, {"Öberg", ""}, {"Åberg", ""}, {"Nyström", ""}, {"Sjöberg", ""},
       {"Håkansson", ""}, {"Ekström", ""}, {"Söderberg", ""}, {"Lindqvist", ""}, {"Andersson", ""},
       {"Johansson", ""}}},
     {"Björn", "Åke", "Göran", "Håkan", "Lars", "Sven", "Örjan", "Nils", "Per", "Erik", "Jöns", "Måns"},
     {"Åsa", "Märta", "Ingrid", "Kerstin", "Birgitta", "Gunnel", "Linnéa", "Ulla", "Brita", "Karin",
      "Maj-Britt", "Signe"},
     {"Göteborg, Västra Götaland, Sverige", "Malmö, Skåne, Sverige", "Västerås, Västmanland, Sverige",
      "Umeå, Västerbotten, Sverige", "Jönköping, Småland, Sverige", "Örebro, Närke, Sverige"}},
    {120,
     {{{"García", ""}, {"Núñez", ""}, {"Fernández", ""}, {"Martínez", ""}, {"Muñoz", ""}, {"Pérez", ""},
       {"Rodríguez", ""}, {"López", ""}, {"Sánchez", ""}, {"Ibáñez", ""}, {"Peña", ""}, {"de la Cruz", ""}}},
     {"José", "Jesús", "Andrés", "Ramón", "Joaquín", "Íñigo", "Martín", "Tomás", "Víctor", "Sebastián",
      "Álvaro", "Germán"},
     {"María", "Mónica", "Inés", "Lucía", "Begoña", "Ángela", "Rocío", "Dolores", "Concepción", "Mercedes",
      "Verónica", "Belén"},
     {"Sevilla, Andalucía, España", "Córdoba, Andalucía, España", "León, Castilla y León, España",
      "Cádiz, Andalucía, España", "Logroño, La Rioja, España", "Bogotá, Cundinamarca, Colombia"}},
    {100,
     {{{"Kowalski", "Kowalska"}, {"Wiśniewski", "Wiśniewska"}, {"Wójcik", ""}, {"Kamiński", "Kamińska"},
       {"Woźniak", ""}, {"Dąbrowski", "Dąbrowska"}, {"Kozłowski", "Kozłowska"}, {"Jabłoński", "Jabłońska"},
       {"Król", ""}, {"Nowak", ""}, {"Łukasik", ""}, {"Żak", ""}}},
     {"Łukasz", "Paweł", "Józef", "Stanisław", "Wojciech", "Bartłomiej", "Jędrzej", "Mikołaj",
      "Zdzisław", "Kazimierz", "Tomasz", "Jan"},
     {"Małgorzata", "Agnieszka", "Jadwiga", "Bożena", "Grażyna", "Katarzyna", "Zofia", "Elżbieta",
      "Józefa", "Teresa", "Halina", "Urszula"},
     {"Kraków, Małopolskie, Polska", "Łódź, Łódzkie, Polska", "Gdańsk, Pomorskie, Polska",
      "Poznań, Wielkopolskie, Polska", "Toruń, Kujawsko-Pomorskie, Polska", "Wrocław, Dolnośląskie, Polska"}},
    {60,
     {{{"Novák", "Nováková"}, {"Dvořák", "Dvořáková"}, {"Černý", "Černá"}, {"Svoboda", "Svobodová"},
       {"Procházka", "Procházková"}, {"Kučera", "Kučerová"}, {"Veselý", "Veselá"}, {"Horák", "Horáková"},
       {"Němec", "Němcová"}, {"Marek", "Marková"}, {"Pokorný", "Pokorná"}, {"Růžička", "Růžičková"}}},
     {"Jiří", "Zdeněk", "František", "Václav", "Miloš", "Bohumil", "Jaroslav", "Ondřej", "Tomáš", "Luboš",
      "Vojtěch", "Přemysl"},
     {"Věra", "Božena", "Jiřina", "Marie", "Ludmila", "Hana", "Zdeňka", "Květa", "Dagmar", "Libuše",
      "Šárka", "Radka"},
     {"Brno, Jihomoravský kraj, Česko", "Plzeň, Plzeňský kraj, Česko", "Třebíč, Vysočina, Česko",
      "České Budějovice, Jihočeský kraj, Česko", "Olomouc, Olomoucký kraj, Česko",
      "Ústí nad Labem, Ústecký kraj, Česko"}},
}};

// The world pool's own scripts. Their lines keep the places of the Latin
// language drawn beside them, so the world pool changes names only.
constexpr std::array<Language, 2> kWorld{{
    {500,
     {{{"Παπαδόπουλος", "Παπαδοπούλου"}, {"Γεωργίου", ""}, {"Νικολάου", ""}, {"Οικονόμου", ""},
       {"Αλεξίου", ""}, {"Δημητρίου", ""}, {"Παππάς", "Παππά"}, {"Βλάχος", "Βλάχου"},
       {"Αθανασίου", ""}, {"Κωνσταντίνου", ""}, {"Μιχαηλίδης", "Μιχαηλίδου"}, {"Ιωάννου", ""}}},
     {"Γιώργος", "Κωνσταντίνος", "Δημήτρης", "Νίκος", "Γιάννης", "Παναγιώτης", "Χρήστος", "Βασίλης",
      "Αθανάσιος", "Μιχάλης", "Σπύρος", "Ευάγγελος"},
     {"Μαρία", "Ελένη", "Αικατερίνη", "Βασιλική", "Σοφία", "Αγγελική", "Γεωργία", "Δήμητρα", "Ευαγγελία",
      "Ειρήνη", "Αναστασία", "Χριστίνα"},
     {}},
    {500,
     {{{"Иванов", "Иванова"}, {"Смирнов", "Смирнова"}, {"Кузнецов", "Кузнецова"}, {"Попов", "Попова"},
       {"Соколов", "Соколова"}, {"Лебедев", "Лебедева"}, {"Козлов", "Козлова"}, {"Новиков", "Новикова"},
       {"Морозов", "Морозова"}, {"Петров", "Петрова"}, {"Волков", "Волкова"}, {"Фёдоров", "Фёдорова"}}},
     {"Иван", "Дмитрий", "Сергей", "Алексей", "Николай", "Михаил", "Андрей", "Владимир", "Пётр", "Юрий",
      "Борис", "Григорий"},
     {"Ольга", "Наталья", "Елена", "Татьяна", "Анна", "Мария", "Ирина", "Светлана", "Людмила", "Екатерина",
      "Галина", "Юлия"},
     {}},
}};

// The index of French in kLatin.
constexpr std::uint8_t kFrench = 2;

// Per mille of the lines whose name the world pool writes in Greek or Cyrillic.
constexpr int kWorldShare = 100;

constexpr std::array<std::string_view, 16> kOccupations{
    "Farmer", "Labourer", "Weaver", "Blacksmith", "Carpenter", "Miller", "Teacher", "Merchant",
    "Clerk", "Seaman", "Tailor", "Shoemaker", "Nurse", "Engineer", "Housewife", "Innkeeper"};

constexpr std::array<std::string_view, 24> kSentences{
    "Born at the family farm.",
    "Baptised in the parish church two days after birth, with the grandparents as godparents.",
    "Emigrated with the whole family in the spring and settled near the river.",
    "The entry in the register is hard to read; the day may be the 13th or the 18th.",
    "Served in the militia for three years before the marriage.",
    "Inherited the mill from an uncle and ran it until old age.",
    "Letters from this time are kept by a cousin, who sent copies in 1998.",
    "According to the family Bible the name was first written differently.",
    "Lived most of the life in the same village, in the house by the church.",
    "Geboren im Haus der Großeltern, getauft in der Kirche St. Marien.",
    "Die Familie zog später nach Köln, wo der Vater als Bäcker arbeitete.",
    "Laut Kirchenbuch war die Mutter bei der Geburt erst neunzehn Jahre alt.",
    "Né à la ferme familiale, baptisé le lendemain à l'église Saint-Étienne.",
    "Émigré à Québec avec ses frères, où il épousa la fille d'un marchand.",
    "Selon l'acte de décès, il était âgé de quatre-vingts ans.",
    "Född på gården i Småland, döpt i sockenkyrkan samma vecka.",
    "Flyttade till Göteborg och arbetade på varvet i många år.",
    "Nació en la casa familiar y fue bautizado en la iglesia de San Martín.",
    "Según el registro parroquial, el padre era labrador y la madre tejedora.",
    "Urodził się w Krakowie, ochrzczony w kościele Mariackim.",
    "Narodil se v Brně a pokřtěn byl v kostele svatého Jakuba.",
    "The census gives the age as 42, which does not agree with the baptism.",
    "Buried beside the parents in the old churchyard; the stone is still standing.",
    "A photograph of the wedding is in the album of the eldest daughter.",
};

constexpr std::array<std::string_view, 12> kSourceTitles{
    "Parish register of St. Mary, baptisms 1700-1800",
    "Kirchenbuch St. Marien, Taufen, Trauungen und Begräbnisse",
    "Registres paroissiaux de Saint-Étienne, baptêmes et mariages",
    "Husförhörslängd, Jönköpings församling",
    "Libro de bautismos de la parroquia de San Martín",
    "Księgi metrykalne parafii Mariackiej w Krakowie",
    "Matriky farnosti svatého Jakuba v Brně",
    "Census of England and Wales, 1881",
    "United States Federal Census, 1900",
    "Family Bible of the eldest line, transcribed by a cousin",
    "Gravestone inscriptions of the old churchyard",
    "Civil registration index of births, marriages and deaths",
};

constexpr std::array<std::string_view, 6> kRepositories{
    "Stadtarchiv Köln", "Archives départementales du Rhône", "Riksarkivet, Stockholm",
    "Archivo Histórico Nacional, Madrid", "Archiwum Narodowe w Krakowie", "The National Archives, Kew"};

constexpr std::array<std::string_view, 8> kDatePhrases{
    "(about Christmas)",  "(before the war)",        "(in infancy)",      "(the year of the great flood)",
    "(shortly after the wedding)", "(at sea)", "(date illegible in the register)", "(stillborn)"};

const Language& languageOf(SurnameId surname) {
  return surname.language < kLatin.size() ? kLatin[surname.language]
                                          : kWorld[static_cast<std::size_t>(surname.language - kLatin.size())];
}

template <std::size_t N>
std::uint8_t pickByShare(Random& random, const std::array<Language, N>& languages) {
  int roll = random.below(1000);
  for (std::size_t i = 0; i < N; ++i) {
    if (roll < languages[i].share) return static_cast<std::uint8_t>(i);
    roll -= languages[i].share;
  }
  return 0;
}

template <class T, std::size_t N>
const T& pick(Random& random, const std::array<T, N>& items) {
  return items[static_cast<std::size_t>(random.below(static_cast<int>(N)))];
}

}  // namespace

SurnameId drawSurname(Random& random, NamePool pool) {
  const bool world = random.chance(kWorldShare);
  const std::uint8_t latin = pickByShare(random, kLatin);
  const std::uint8_t other = pickByShare(random, kWorld);
  const auto index = static_cast<std::uint8_t>(random.below(12));
  SurnameId id;
  id.language = pool == NamePool::World && world ? static_cast<std::uint8_t>(kLatin.size() + other) : latin;
  id.index = index;
  id.homeLanguage = latin;
  return id;
}

std::string_view surnameText(SurnameId surname, Sex sex) {
  const Surname& name = languageOf(surname).surnames[surname.index];
  return sex == Sex::Female && !name.woman.empty() ? name.woman : name.man;
}

std::string_view drawGivenName(Random& random, SurnameId surname, Sex sex) {
  const Language& language = languageOf(surname);
  return sex == Sex::Male ? pick(random, language.men) : pick(random, language.women);
}

std::string_view drawPlace(Random& random, SurnameId surname) {
  return pick(random, kLatin[surname.homeLanguage].places);
}

bool isFrench(SurnameId surname) { return surname.homeLanguage == kFrench; }

std::string_view drawOccupation(Random& random) { return pick(random, kOccupations); }

std::string_view drawSentence(Random& random) { return pick(random, kSentences); }

std::string_view drawSourceTitle(Random& random) { return pick(random, kSourceTitles); }

std::string_view drawRepositoryName(Random& random) { return pick(random, kRepositories); }

std::string_view drawDatePhrase(Random& random) { return pick(random, kDatePhrases); }

}  // namespace corvandel::paftool
