/*
 * Turns each service endpoint into a form POST. A small builder collects the fields in the order
 * they are sent. post() joins the path onto the service URL and hands everything to
 * baseRequestWithURL, which sends it through KQHttpClient with two adapters wrapped around one
 * ReplyBlock. The success adapter passes on only envelopes that Envelope reports as success and
 * shows any other envelope as an error toast; the failure adapter forwards transport and build
 * errors with a null reply. The logo upload is the one multipart request, and the password reset
 * goes out quietly, skips the envelope check and leaves the reply to its caller.
 */
#include "service/KQHttpClientList.h"

#include "platform/Clock.h"
#include "platform/Toast.h"
#include "service/Envelope.h"
#include "service/Record.h"
#include "service/ServiceConfig.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace {

// Builds one endpoint's form fields in the order they are sent.
class Form {
public:
    // Always sends the key; an unset value goes as empty text, so the service sees the field
    // present but blank.
    Form& orEmpty(const char* key, const std::optional<QString>& value) {
        params_.append({key, value.value_or(QString())});
        return *this;
    }
    // Same rule for numbers: a set value goes as its decimal text, e.g. 20 as "20", and an unset
    // one as empty text.
    Form& orEmpty(const char* key, const std::optional<int>& value) {
        params_.append({key, value ? QString::number(*value) : QString()});
        return *this;
    }
    // Sends the key only when the value is set. Unset fields are left out of the form altogether,
    // which is how the paging fields and most item filters are sent.
    Form& asSet(const char* key, const std::optional<QString>& value) {
        if (value) {
            params_.append({key, *value});
        }
        return *this;
    }
    Form& asSet(const char* key, const std::optional<int>& value) {
        if (value) {
            params_.append({key, QString::number(*value)});
        }
        return *this;
    }
    // For constants the endpoint always gets, whatever the project bag holds.
    Form& fixed(const char* key, const QString& value) {
        params_.append({key, value});
        return *this;
    }
    const KQParams& params() const { return params_; }

private:
    KQParams params_;
};

KQRequest* post(const char* path, const Form& form, ReplyBlock block) {
    return KQHttpClientList::baseRequestWithURL(KQHttpClientList::urlFor(path), form.params(),
                                                std::move(block));
}

// The envelope check: only "success" (exactly) reaches the callback; any other envelope is
// shown as its message.
KQHttpClient::Success checkEnvelope(ReplyBlock block) {
    // The reply pointer refers to this lambda's argument and is valid only during block's call. A
    // failure envelope ends the request without ever calling block.
    return [block = std::move(block)](const QJsonObject& reply) {
        if (Envelope::isSuccess(reply)) {
            if (block) {
                block(&reply, nullptr);
            }
            return;
        }
        // The toast text comes from Envelope::failureMessage; the request still ends and emits
        // finished() afterwards.
        Toast::showError(Envelope::failureMessage(reply));
    };
}

KQHttpClient::Failure passFailure(ReplyBlock block) {
    // Transport failures and refused requests reach the block as a null reply plus the error. A
    // null block turns both adapters into no-ops.
    return [block = std::move(block)](const ServiceError& error) {
        if (block) {
            block(nullptr, &error);
        }
    };
}

QByteArray logoJpeg(const QImage& image) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Quality 10 on Qt's 0-100 scale keeps the upload small at the cost of detail. A null image or
    // a failed write both give an empty array, which request_UploadLogoWith takes as the sign that
    // nothing can be sent.
    writer.setQuality(10);
    if (image.isNull() || !writer.write(image)) {
        return {};
    }
    return jpeg;
}

} // namespace

// Adapts a handler that only wants replies that got through the envelope check. The error pointer
// is ignored, so failures reach nobody through this block, and a null handler is allowed.
ReplyBlock onReply(std::function<void(const QJsonObject& reply)> handler) {
    return [handler = std::move(handler)](const QJsonObject* reply, const ServiceError*) {
        if (reply && handler) {
            handler(*reply);
        }
    };
}

// Plain concatenation with no separator added, so a path such as "login.do" lands directly after
// whatever serviceUrl() ends with.
QString KQHttpClientList::urlFor(const QString& path) {
    return ServiceConfig::serviceUrl() + path;
}

// Integral doubles below 9e15 are written without a fraction, e.g. 3.0 as "3"; other values use
// the shortest round-tripping form, e.g. 0.25 as "0.25".
QString KQHttpClientList::text(double value) {
    return RecordValue::numberText(value);
}

KQRequest* KQHttpClientList::baseRequestWithURL(const QString& url, const KQParams& params,
                                                ReplyBlock block) {
    // block is copied, not moved, into each adapter, because both need their own callable.
    return KQHttpClient::postWithURL(url, params, checkEnvelope(block), passFailure(block));
}

// Login always asks for a token and to be remembered; mobile and password are sent even when
// empty.
KQRequest* KQHttpClientList::request_Login(const KQProject& bag, ReplyBlock block) {
    return post("login.do",
                Form()
                    .orEmpty("mobile", bag.mobile)
                    .orEmpty("password", bag.password)
                    .fixed("need_captcha", "false")
                    .fixed("return_token", "1")
                    .fixed("remember", "1"),
                std::move(block));
}

KQRequest* KQHttpClientList::request_GetSecurityCode(const KQProject& bag, ReplyBlock block) {
    return post("forgot/getSecurityCode.do", Form().orEmpty("mobile", bag.mobile),
                std::move(block));
}

KQRequest* KQHttpClientList::request_CheckSecurityCode(const KQProject& bag, ReplyBlock block) {
    return post("forgot/checkSecurityCode.do",
                Form()
                    .orEmpty("mobile", bag.mobile)
                    .orEmpty("security_code", bag.security_code)
                    .fixed("need_captcha", "false"),
                std::move(block));
}

KQRequest* KQHttpClientList::request_LogoutBlock(ReplyBlock block) {
    return post("logout.do", Form(), std::move(block));
}

KQRequest* KQHttpClientList::request_HomepageBlock(ReplyBlock block) {
    return post("homepage/get.do", Form(), std::move(block));
}

KQRequest* KQHttpClientList::request_SystemMsgBlock(ReplyBlock block) {
    return post("system/get.do", Form(), std::move(block));
}

KQRequest* KQHttpClientList::request_UploadLogoWith(const QImage& image, ReplyBlock block) {
    // The file name is the local time to the second, fourteen digits, followed by ".jpg".
    const QString filename = Clock::now().toString("yyyyMMddHHmmss") + ".jpg";
    const FormData logo{logoJpeg(image), "picture", filename, "image/jpg"};
    // An image that does not encode is refused before any upload. The owner sees a toast, and the
    // block later gets a BadInput error through refuse(), which delivers it on the next event-loop
    // turn so the caller can still connect to finished().
    if (logo.data.isEmpty()) {
        qWarning("the logo could not be encoded as JPEG; nothing sent");
        Toast::showError(QStringLiteral("图片无法读取"));
        return KQHttpClient::refuse({ServiceError::Kind::BadInput, 0, "image does not encode"},
                                    passFailure(block));
    }
    // No text parameters and one file part under the field "picture". This overload shows no
    // overlay and does not re-install cookies.
    return KQHttpClient::postWithURL(urlFor("system/uploadLogo.do"), {}, {logo},
                                     checkEnvelope(block), passFailure(block));
}

KQRequest* KQHttpClientList::request_UpdateSubdomainWith(const KQProject& bag, ReplyBlock block) {
    return post("system/updateSubdomain.do", Form().orEmpty("subdomain", bag.subdomain),
                std::move(block));
}

KQRequest* KQHttpClientList::request_addressListBlock(ReplyBlock block) {
    return post("address/list.do", Form(), std::move(block));
}

KQRequest* KQHttpClientList::request_deleteAddressWith(const KQProject& bag, ReplyBlock block) {
    return post("address/delete.do", Form().orEmpty("address_id", bag.address_id),
                std::move(block));
}

// Filters use orEmpty, so every filter key is sent even when blank, while start and size appear
// only when the caller set them.
KQRequest* KQHttpClientList::request_OrderListWith(const KQProject& bag, ReplyBlock block) {
    return post("order/list.do",
                Form()
                    .orEmpty("payment_start_time", bag.payment_start_time)
                    .orEmpty("payment_end_time", bag.payment_end_time)
                    .orEmpty("order_start_time", bag.order_start_time)
                    .orEmpty("order_end_time", bag.order_end_time)
                    .orEmpty("status", bag.status)
                    .orEmpty("item_name", bag.item_name)
                    .orEmpty("order_id", bag.order_id)
                    .orEmpty("name", bag.name)
                    .orEmpty("telephone", bag.telephone)
                    .asSet("start", bag.start)
                    .asSet("size", bag.size),
                std::move(block));
}

KQRequest* KQHttpClientList::request_OrderDetailWith(const KQProject& bag, ReplyBlock block) {
    return post("order/get.do", Form().orEmpty("order_id", bag.order_id), std::move(block));
}

KQRequest* KQHttpClientList::request_CloseOrderWith(const KQProject& bag, ReplyBlock block) {
    return post("order/close.do",
                Form().orEmpty("order_id", bag.order_id).orEmpty("reason", bag.reason),
                std::move(block));
}

KQRequest* KQHttpClientList::request_CommentListWith(const KQProject& bag, ReplyBlock block) {
    return post("comment/list.do",
                Form()
                    .orEmpty("start_time", bag.start_time)
                    .orEmpty("end_time", bag.end_time)
                    .orEmpty("replied", bag.replied)
                    .orEmpty("item_name", bag.item_name)
                    .orEmpty("order_id", bag.order_id)
                    .asSet("start", bag.start)
                    .asSet("size", bag.size),
                std::move(block));
}

KQRequest* KQHttpClientList::request_CommentReplyWith(const KQProject& bag, ReplyBlock block) {
    return post("comment/reply.do",
                Form().orEmpty("comment_id", bag.comment_id).orEmpty("content", bag.content),
                std::move(block));
}

KQRequest* KQHttpClientList::request_SendGoodWith(const KQProject& bag, ReplyBlock block) {
    return post("waybill/send.do",
                Form()
                    .orEmpty("order_id", bag.order_id)
                    .orEmpty("company_id", bag.company_id)
                    .orEmpty("waybill_number", bag.waybill_number),
                std::move(block));
}

KQRequest* KQHttpClientList::request_ExpressListWith(const KQProject& bag, ReplyBlock block) {
    return post("express/list.do", Form().asSet("start", bag.start).asSet("size", bag.size),
                std::move(block));
}

KQRequest* KQHttpClientList::request_paypalAccountWith(ReplyBlock block) {
    return post("payaccount/binding/list.do", Form(), std::move(block));
}

KQRequest* KQHttpClientList::request_blindPaypalAccountWith(ReplyBlock block) {
    return post("paychannel/paypal/outh/outhUrlForApp.do", Form(), std::move(block));
}

KQRequest* KQHttpClientList::request_deleteBlindPaypalAccountWith(const KQProject& bag,
                                                                  ReplyBlock block) {
    // The key sent is "channel", although the value comes from channel_id.
    return post("payaccount/binding/delete.do", Form().orEmpty("channel", bag.channel_id),
                std::move(block));
}

KQRequest* KQHttpClientList::getGoodsGroupWithProject(const KQProject& bag, ReplyBlock block) {
    return post("item/category/list.do", Form().asSet("start", bag.start).asSet("size", bag.size),
                std::move(block));
}

KQRequest* KQHttpClientList::getGoodsListWithProject(const KQProject& bag, ReplyBlock block) {
    // Unlike the order list, every field here uses asSet, so unset filters are omitted rather than
    // sent blank.
    return post("item/list.do",
                Form()
                    .asSet("category_id", bag.category_id)
                    .asSet("item_name", bag.item_name)
                    .asSet("start_time", bag.start_time)
                    .asSet("end_time", bag.end_time)
                    .asSet("status", bag.status)
                    .asSet("orderby", bag.orderby)
                    .asSet("start", bag.start)
                    .asSet("size", bag.size),
                std::move(block));
}

KQRequest* KQHttpClientList::deleteGoodsListWithProject(const KQProject& bag, ReplyBlock block) {
    return post("item/delete.do", Form().asSet("item_id", bag.item_id), std::move(block));
}

KQRequest* KQHttpClientList::synchronousFacebookWithProject(const KQProject& bag,
                                                            ReplyBlock block) {
    return post("item/rsync/add.do", Form().asSet("item_id", bag.item_id), std::move(block));
}

KQRequest* KQHttpClientList::soldOutGoodsWithProject(const KQProject& bag, ReplyBlock block) {
    return post("item/stop.do", Form().asSet("item_id", bag.item_id), std::move(block));
}

KQRequest* KQHttpClientList::shelvesGoodsWithProject(const KQProject& bag, ReplyBlock block) {
    return post("item/start.do", Form().asSet("item_id", bag.item_id), std::move(block));
}

KQRequest* KQHttpClientList::getmoneyManagerBlock(ReplyBlock block) {
    return post("money/get.do", Form(), std::move(block));
}

KQRequest* KQHttpClientList::getTradingRecordListWithProject(const KQProject& bag,
                                                             ReplyBlock block) {
    return post("money/list.do",
                Form()
                    .asSet("start_time", bag.start_time)
                    .asSet("end_time", bag.end_time)
                    .asSet("item_name", bag.item_name)
                    .asSet("order_id", bag.order_id)
                    .asSet("start", bag.start)
                    .asSet("size", bag.size),
                std::move(block));
}

KQRequest* KQHttpClientList::getMessageListWithProject(const KQProject& bag, ReplyBlock block) {
    // Paging is always sent here: an unset start becomes "0" and an unset size becomes "10".
    return post("message/list.do",
                Form()
                    .fixed("disable_auto_view", "1")
                    .fixed("start", QString::number(bag.start.value_or(0)))
                    .fixed("size", QString::number(bag.size.value_or(10))),
                std::move(block));
}

KQRequest* KQHttpClientList::getMessageViewWithProject(const KQProject& bag, ReplyBlock block) {
    return post("message/view.do", Form().orEmpty("message_id", bag.message_id), std::move(block));
}

KQRequest* KQHttpClientList::getLogisticsMassagerWithProject(const KQProject& bag,
                                                             ReplyBlock block) {
    return post("waybill/get.do", Form().orEmpty("order_id", bag.order_id), std::move(block));
}

namespace {

// The shared filter of the three statistics lists; each field is left out when unset.
Form statFilter(const KQProject& bag) {
    Form form;
    form.asSet("start_time", bag.start_time)
        .asSet("end_time", bag.end_time)
        .asSet("source", bag.source);
    return form;
}

} // namespace

KQRequest* KQHttpClientList::getStatPageviewListWithProject(const KQProject& bag,
                                                            ReplyBlock block) {
    return post("stat/pageview/list.do", statFilter(bag), std::move(block));
}

KQRequest* KQHttpClientList::getStatOrderListWithProject(const KQProject& bag, ReplyBlock block) {
    return post("stat/order/list.do", statFilter(bag), std::move(block));
}

KQRequest* KQHttpClientList::getStatRevenueListWithProject(const KQProject& bag, ReplyBlock block) {
    return post("stat/revenue/list.do", statFilter(bag), std::move(block));
}

KQRequest* KQHttpClientList::getGoodsCatrListBlock(ReplyBlock block) {
    return post("item/category/group.do", Form(), std::move(block));
}

KQRequest* KQHttpClientList::request_ResetPassword(const QString& mobile,
                                                   const QString& security_code,
                                                   const QString& password, ReplyBlock block) {
    // Built once and reused. These content types replace the client's default accepted list for
    // this call only.
    static const QStringList jsonTypes{"application/json", "text/json", "text/javascript"};
    const KQParams params{{"mobile", mobile},
                          {"security_code", security_code},
                          {"captcha", "8075"},
                          {"password", password}};
    // postQuietly skips the overlay, the cookie re-install and the toast. The success callback
    // gets every accepted JSON object whether or not its envelope reports success, so the caller
    // must read the envelope itself.
    return KQHttpClient::postQuietly(
        urlFor("forgot/resetPassword.do"), params, jsonTypes,
        [block](const QJsonObject& reply) {
            if (block) {
                block(&reply, nullptr);
            }
        },
        passFailure(block));
}
