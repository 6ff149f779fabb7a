unit Orders;

interface

uses
  SysUtils, Classes, DB, MyQueries, DBAccess, VRX, MemDS, VRXError, MyVRXAudit;

type
  TdmOrders = class(TDataModule)
    qryOrders: TVRXQuery;
  end;

var
  dmOrders: TdmOrders;

implementation

{$R *.dfm}

end.
