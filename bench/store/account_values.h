#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

// One customer account as an operator would have typed it: names, a street address,
// a telephone number, ten YES/NO services, a schedule, notes, and the balances that
// invoices and payments leave behind.
struct AccountValues
{
    std::string ruroId;
    std::string lastName;
    std::string firstName;
    std::string company;
    std::string address;
    std::string city;
    std::string state;
    std::string zip;
    std::string phone;
    double fee = 0;
    std::string services[10];
    int startYear = 0;
    int startMonth = 0;
    int startDay = 0;
    std::string startDate; // M/d/yyyy, as the store writes a midnight date
    std::string ruroName;
    std::string notes;
    std::string schedule;
    std::optional<std::string> modDate; // empty until the account is first edited
    double accountBalance = 0;
    double pastDueAmount = 0;
    double lastPayment = 0;
    std::optional<std::string> upToDate; // "YES" once a payment was recorded
};

// A deterministic stream of realistic accounts: the same seed gives the same accounts.
class AccountGenerator
{
public:
    explicit AccountGenerator(std::uint32_t seed);

    AccountValues next(long long id);

private:
    int between(int low, int high);
    bool chance(int percent);
    template <std::size_t N>
    const char* pick(const char* const (&choices)[N]);
    std::string notes();
    std::string editStamp();
    double money(int lowDollars, int highDollars);

    std::mt19937 m_random;
};
