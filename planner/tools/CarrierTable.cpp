/*
 * Holds a fixed table of carrier e-mail-to-text gateways and turns a table row plus phone digits
 * into a gateway address. A row is a position in kCarriers. The settings dialog fills its carrier
 * list from CarrierName in row order, so a list index and a table row name the same gateway, and
 * reordering the table changes which gateway each list entry stands for.
 */
#include "planner/tools/CarrierTable.h"

#include <array>

namespace taldrin {

namespace {

// An entry beyond kCarrierCount fails to compile. Fewer entries would leave trailing rows with
// null strings, so the count and the table must change together. Names are shown exactly as
// written here, trailing blanks included.
constexpr std::array<Carrier, kCarrierCount> kCarriers{{
    {"Alltel", "number", "message.alltel.com"},
    {"AT&T", "number", "txt.att.net"},
    {"Boost Mobile", "number", "myboostmobile.com"},
    {"Nextel", "number", "messaging.nextel.com"},
    {"Sprint PCS", "number", "messaging.sprintpcs.com"},
    {"T-Mobile", "number", "tmomail.net"},
    {"US Cellular", "number", "email.uscc.net"},
    {"Verizon", "number", "vtext.com"},
    {"Virgin Mobile USA", "number", "vmobl.com"},
    {"7-11 Speakout (USA GSM) ", "number", "cingularme.com"},
    {"Airtel (Karnataka, India) ", "number", "airtelkk.com"},
    {"Airtel Wireless (Montana, USA) ", "number", "sms.airtelmontana.com"},
    {"Alaska Communications Systems ", "number", "msg.acsalaska.com"},
    {"Aql ", "number", "text.aql.com"},
    {"AT&T Enterprise Paging ", "number", "page.att.net"},
    {"BigRedGiant Mobile Solutions", "number", "tachyonsms.co.uk"},
    {"Bell Mobility & Solo Mobile (Canada) ", "number", "txt.bell.ca"},
    {"BPL Mobile (Mumbai, India) ", "number", "bplmobile.com"},
    {"Cellular One (Dobson) ", "number", "mobile.celloneusa.com"},
    {"Cingular (Postpaid) ", "number", "cingularme.com"},
    {"Centennial Wireless ", "number", "cwemail.com"},
    {"Cingular (GoPhone prepaid) ", "number", "cingularme.com"},
    {"Claro (Brasil) ", "number", "clarotorpedo.com.br"},
    {"Claro (Nicaragua) ", "number", "ideasclaro-ca.com"},
    {"Comcel ", "number", "comcel.com.co"},
    {"Cricket", "number", "sms.mycricket.com"},
    {"CTI ", "number", "sms.ctimovil.com.ar"},
    {"Emtel (Mauritius", "number", "emtelworld.net"},
    {"Fido (Canada) ", "number", "fido.ca"},
    {"General Communications Inc. ", "number", "msg.gci.net"},
    {"Globalstar (satellite) ", "number", "msg.globalstarusa.com"},
    {"Helio ", "number", "messaging.sprintpcs.com"},
    {"Illinois Valley ", "number", "ivctext.com"},
    {"Iridium (satellite) ", "number", "msg.iridium.com"},
    {"Iusacell ", "number", "rek2.com.mx"},
    {"i wireless ", "number.iws", "iwspcs.net"},
    {"Koodo Mobile (Canada) ", "number", "msg.koodomobile.com"},
    {"LMT (Latvia) ", "number", "sms.lmt.lv"},
    {"Meteor (Ireland) ", "number", "sms.mymeteor.ie"},
    {"Mero Mobile (Nepal) ", "977number", "sms.spicenepal.com"},
    {"MetroPCS ", "number", "mymetropcs.com"},
    {"Movicom (Argentina) ", "number", "movimensaje.com.ar"},
    {"Mobitel (Sri Lanka) ", "number", "sms.mobitel.lk"},
    {"Movistar (Colombia) ", "number", "movistar.com.co"},
    {"MTN (South Africa) ", "number", "sms.co.za"},
    {"MTS (Canada) ", "number", "text.mtsmobility.com"},
    {"Nextel (United States) ", "number", "messaging.nextel.com"},
    {"Nextel (Argentina) ", "TwoWay.11number", "nextel.net.ar"},
    {"Orange Polska (Poland) ", "9digit", "orange.pl"},
    {"Personal (Argentina) ", "number", "alertas.personal.com.ar"},
    {"Plus GSM (Poland) ", "+48number", "text.plusgsm.pl"},
    {"President\u2019s Choice (Canada)", "number", "txt.bell.ca"},
    {"Qwest ", "number", "qwestmp.com"},
    {"Rogers (Canada) ", "number", "pcs.rogers.com"},
    {"SL Interactive (Australia)", "number", "slinteractive.com.au"},
    {"Sasktel (Canada) ", "number", "sms.sasktel.com"},
    {"Setar Mobile email (Aruba) ", "297+number", "mas.aw"},
    {"Suncom ", "number", "tms.suncom.com"},
    {"T-Mobile (Austria) ", "number", "sms.t-mobile.at"},
    {"T-Mobile (UK) ", "number", "t-mobile.uk.net"},
    {"Telus Mobility (Canada) ", "number", "msg.telus.com"},
    {"Thumb Cellular ", "number", "sms.thumbcellular.com"},
    {"Tigo (Formerly Ola) ", "number", "sms.tigo.com.co"},
    {"Tracfone (prepaid)", "number", "mmst5.tracfone.com"},
    {"Unicel number@utext.com ", "number", "utext.com"},
    {"Virgin Mobile (Canada)", "number", "vmobile.ca"},
    {"Vodacom (South Africa) ", "number", "voda.co.za"},
    {"Vodafone (Italy) ", "number", "sms.vodafone.it"},
    {"YCC ", "number", "sms.ycc.ru"},
    {"MobiPCS (Hawaii only) ", "number", "mobipcs.net"},
}};

} // namespace

const Carrier& CarrierAt(int row)
{
    // at throws std::out_of_range for a row outside 0..kCarrierCount-1. A negative row is
    // included, since it turns into a huge size_t.
    return kCarriers.at(static_cast<size_t>(row));
}

QString CarrierName(int row)
{
    // An out-of-range row throws through CarrierAt, so callers pass rows from 0 to kCarrierCount-1
    // only.
    return QString::fromUtf8(CarrierAt(row).name);
}

QString CarrierAddress(int row, const QString& digits)
{
    // The range is checked here, so the -1 that btnGoClick passes for a typed carrier gives an
    // empty address instead of the exception from CarrierAt.
    if (row < 0 || row >= kCarrierCount)
        return QString();
    const Carrier& c = CarrierAt(row);
    QString local = QString::fromUtf8(c.localPart);
    // Every occurrence of the word is replaced, and the digits are inserted as given. A local part
    // of "+48number" with digits 5551234 becomes +485551234 before the @.
    local.replace(QStringLiteral("number"), digits);
    return local + u'@' + QString::fromUtf8(c.domain);
}

} // namespace taldrin
