#include "account_values.h"

#include <cstdio>

namespace {

const char* const LastNames[] = {
    "Smith",    "Johnson", "Williams", "Brown",   "Jones",     "Garcia",   "Miller",  "Davis",
    "Rodriguez", "Martinez", "Hernandez", "Lopez", "Gonzalez",  "Wilson",   "Anderson", "Thomas",
    "Taylor",   "Moore",   "Jackson",  "Martin",  "Lee",       "Perez",    "Thompson", "White",
    "Harris",   "Sanchez", "Clark",    "Ramirez", "Lewis",     "Robinson", "Walker",  "Young",
    "Allen",    "King",    "Wright",   "Scott",   "Torres",    "Nguyen",   "Hill",    "Flores",
    "Green",    "Adams",   "Nelson",   "Baker",   "Hall",      "Rivera",   "Campbell", "Mitchell",
    "Carter",   "Roberts", "O'Brien",  "O'Neil",  "D'Angelo",  "McAllister", "Van Buren", "St. John",
    "Kowalski", "Schneider", "Fitzgerald", "Washington"};

const char* const FirstNames[] = {
    "James",  "Mary",    "Robert", "Patricia", "John",    "Jennifer", "Michael", "Linda",
    "David",  "Elizabeth", "William", "Barbara", "Richard", "Susan",  "Joseph",  "Jessica",
    "Thomas", "Sarah",   "Charles", "Karen",   "Daniel",  "Lisa",     "Matthew", "Nancy",
    "Anthony", "Betty",  "Mark",   "Margaret", "Donald",  "Sandra",   "Steven",  "Ashley",
    "Paul",   "Kimberly", "Andrew", "Emily",   "Joshua",  "Donna",    "Kenneth", "Michelle",
    "Kevin",  "Carol",   "Brian",  "Amanda",   "George",  "Dorothy",  "Timothy", "Melissa",
    "Ronald", "Deborah", "Jose",   "Stephanie", "Edward", "Rebecca",  "Jason",   "Sharon"};

const char* const Streets[] = {
    "Maple",   "Oak",      "Pine",       "Cedar",     "Elm",        "Willow Creek", "Lakeview",
    "Hillcrest", "Sunset", "Meadowbrook", "Highland", "Forest Glen", "River Bend",  "Park",
    "Washington", "Lincoln", "Jefferson", "Magnolia", "Dogwood",    "Chestnut",     "Birch",
    "Sycamore", "Cherry Blossom", "Fox Run", "Quail Hollow", "Deer Park", "Country Club", "Orchard"};

const char* const StreetKinds[] = {"St", "Ave", "Dr", "Ln", "Rd", "Ct", "Blvd", "Way", "Cir", "Pl", "Trl"};

const char* const Cities[][2] = {
    {"Springfield", "IL"}, {"Columbus", "OH"},   {"Franklin", "TN"},    {"Greenville", "SC"},
    {"Bristol", "CT"},     {"Clinton", "MS"},    {"Fairview", "TX"},    {"Salem", "OR"},
    {"Madison", "WI"},     {"Georgetown", "KY"}, {"Arlington", "VA"},   {"Ashland", "OH"},
    {"Burlington", "NC"},  {"Manchester", "NH"}, {"Milton", "GA"},      {"Newport", "RI"},
    {"Oxford", "MS"},      {"Riverside", "CA"},  {"Winchester", "VA"},  {"Dover", "DE"},
    {"Jackson", "MI"},     {"Hudson", "NY"},     {"Lexington", "KY"},   {"Marion", "IN"},
    {"Auburn", "AL"},      {"Centerville", "OH"}, {"Dayton", "OH"},     {"Kingston", "NY"},
    {"Plymouth", "MN"},    {"Cleveland", "TN"},  {"Charlotte", "NC"},   {"Raleigh", "NC"},
    {"St. Petersburg", "FL"}, {"Coeur d'Alene", "ID"}, {"Santa Fe", "NM"}, {"Boise", "ID"}};

const char* const CompanyPatterns[] = {"%s Residence", "%s Family Trust", "%s & Sons Hardware",
                                       "%s Property Management", "The %s Home", "%s's Garden Center"};

const char* const CompanyNames[] = {
    "Oak Ridge HOA",          "Maple Court Apartments", "Pine's Yard",           "First Baptist Church",
    "Lakeside Dental Group",  "Hillcrest Elementary",   "Riverside Office Park", "Sunset Villas Condominiums",
    "Green Acres Realty",     "Main Street Diner",      "Country Club Estates",  "St. Mary's Parish"};

const char* const Schedules[] = {"Weekly",  "Weekly",        "Weekly",   "Bi-Weekly", "Bi-Weekly",
                                 "Monthly", "Semi-Annually", "Annually", "Daily",     "Other"};

const char* const NotePhrases[] = {
    "Gate code is 4417.",
    "Dog in back yard, keep gate closed!",
    "Customer prefers mowing on Tuesday mornings.",
    "Bag clippings; no mulching mower.",
    "Watch for sprinkler heads along the driveway.",
    "Do not edge along the flower beds on the north side.",
    "Key under the mat for the shed.",
    "Call before coming out: (555) 201-7788.",
    "Bill to the management office, attn. accounts payable.",
    "Leaves picked up in November, two extra visits.",
    "Slope behind the pool: use the string trimmer.",
    "Fertilize in April and September only.",
    "Customer's mother lives next door, mow her strip too.",
    "Pays by check at the end of each month.",
    "New sod laid in spring; water lightly.",
    "Avoid the vegetable garden by the fence.",
    "Park on the street, not in the driveway.",
    "Spray for weeds along the sidewalk cracks.",
    "Seasonal account: May through October.",
    "Trim the hedges twice a year, June and October."};

} // namespace

AccountGenerator::AccountGenerator(std::uint32_t seed)
    : m_random(seed)
{
}

int AccountGenerator::between(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

bool AccountGenerator::chance(int percent)
{
    return between(1, 100) <= percent;
}

template <std::size_t N>
const char* AccountGenerator::pick(const char* const (&choices)[N])
{
    return choices[between(0, int(N) - 1)];
}

double AccountGenerator::money(int lowDollars, int highDollars)
{
    return between(lowDollars, highDollars) + between(0, 3) * 0.25;
}

std::string AccountGenerator::notes()
{
    if (chance(35))
        return {};
    std::string text;
    const int phrases = between(1, 4);
    for (int i = 0; i < phrases; ++i) {
        const std::string phrase = pick(NotePhrases);
        if (text.size() + phrase.size() + 1 > 254)
            break;
        if (!text.empty())
            text += ' ';
        text += phrase;
    }
    return text;
}

std::string AccountGenerator::editStamp()
{
    const int month = between(1, 12);
    const int day = between(1, 28);
    const int year = between(2006, 2008);
    const int hour = between(0, 23);
    const int minute = between(0, 59);
    const int second = between(0, 59);
    char text[40];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", month, day, year, hour % 12 == 0 ? 12 : hour % 12,
                  minute, second, hour < 12 ? "AM" : "PM");
    return text;
}

AccountValues AccountGenerator::next(long long id)
{
    AccountValues a;
    a.ruroId = "L-" + std::to_string(id);
    a.lastName = pick(LastNames);
    a.firstName = pick(FirstNames);

    char text[128];
    if (chance(55)) {
        a.company = a.lastName + ", " + a.firstName;
    } else if (chance(60)) {
        std::snprintf(text, sizeof text, pick(CompanyPatterns), a.lastName.c_str());
        a.company = text;
    } else {
        a.company = pick(CompanyNames);
    }

    a.address = std::to_string(between(1, 9999));
    a.address = a.address + ' ' + pick(Streets);
    a.address = a.address + ' ' + pick(StreetKinds);
    if (chance(12)) {
        a.address += " Apt " + std::to_string(between(1, 40));
        a.address += char('A' + between(0, 5));
    }
    const auto& city = Cities[between(0, int(std::size(Cities)) - 1)];
    a.city = city[0];
    a.state = city[1];
    std::snprintf(text, sizeof text, "%05d", between(10000, 99950));
    a.zip = text;
    if (chance(20)) {
        std::snprintf(text, sizeof text, "-%04d", between(1, 9999));
        a.zip += text;
    }
    const int area = between(201, 989);
    const int exchange = between(200, 999);
    const int line = between(0, 9999);
    std::snprintf(text, sizeof text, "(%03d) %03d-%04d", area, exchange, line);
    a.phone = text;

    a.fee = double(between(5, 24) * 5 + (chance(20) ? 0.5 : 0.0));
    a.services[0] = chance(92) ? "YES" : "NO";
    for (int i = 1; i < 10; ++i)
        a.services[i] = chance(i < 3 ? 70 : 25) ? "YES" : "NO";

    a.startYear = between(2003, 2008);
    a.startMonth = between(3, 6);
    a.startDay = between(1, 28);
    a.startDate = std::to_string(a.startMonth) + '/' + std::to_string(a.startDay) + '/' + std::to_string(a.startYear);
    a.ruroName = a.firstName + ' ' + a.lastName;
    a.notes = notes();
    a.schedule = pick(Schedules);

    if (chance(45))
        a.modDate = editStamp();
    if (chance(60)) {
        a.accountBalance = money(0, 400);
        a.pastDueAmount = chance(30) ? money(0, 200) : 0;
    }
    if (chance(50)) {
        a.lastPayment = money(20, 150);
        a.upToDate = "YES";
    }
    return a;
}
