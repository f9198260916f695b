/*
 * Reads a site's monthly rate from its site list row, turning lookup errors into a failed result,
 * and warns about rates above 5 percent.
 */
#include "interest/InterestRate.h"

#include "session/SiteDirectory.h"

namespace dalvira {

ResultOf<double> siteMonthlyRate(Storage &storage, const QString &siteCode)
{
    try {
        const auto record = SiteDirectory(storage).findByCode(siteCode);
        // An unknown site code gives 0.0, not a failure.
        return record ? record->values.value(QStringLiteral("faiz_aylik")).toDouble() : 0.0;
    } catch (const OperationError &e) {
        return ResultOf<double>::failure(e.message());
    }
}

QString interestRateWarning(double monthlyRate)
{
    if (monthlyRate > 5.0)
        return QStringLiteral("Aylık faiz oranı yasal üst sınır olan %5'i aşıyor.");
    return {};
}

} // namespace dalvira
