unit Orders;

interface

uses
  SysUtils, Classes, DB, MyData;

type
  TdmOrders = class(TDataModule)
    dbMain: TMyConnection;
    qryOrders: TMyQuery;
  end;

var
  dmOrders: TdmOrders;

implementation

{$R *.dfm}

end.
